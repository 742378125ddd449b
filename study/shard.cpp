// SPDX-License-Identifier: GPL-3.0-or-later
#include "study/shard.h"

#include <charconv>

namespace quorel {
namespace {

// Accepts only when the whole text is one number: "2x" stops before the x and fails. from_chars
// takes a leading minus, so "-3" reads as -3 and is left for ParseShard's range check to refuse.
bool ReadWhole(std::string_view text, std::int64_t& value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return !text.empty() && error == std::errc() && stop == end;
}

}  // namespace

Expected<Shard> ParseShard(std::string_view text) {
  const std::size_t slash = text.find('/');
  Shard shard;
  // Splits at the first slash, so "1/2/3" leaves "2/3" for M, which ReadWhole refuses.
  if (slash == std::string_view::npos || !ReadWhole(text.substr(0, slash), shard.part) ||
      !ReadWhole(text.substr(slash + 1), shard.parts)) {
    return Unexpected("--shard wants K/M, two whole numbers such as 2/8, not \"" +
                      std::string(text) + "\"");
  }
  // Refuses M of 0, which ShardRange would divide by, and any K outside 1..M.
  if (shard.parts < 1 || shard.part < 1 || shard.part > shard.parts) {
    return Unexpected("--shard " + std::string(text) + ": K must be from 1 to M");
  }
  return shard;
}

ControlRange ShardRange(Shard shard, std::int64_t controls) {
  // N * K fits: N is at most 10^12 and M at most N (see the program's limits).
  return {controls * (shard.part - 1) / shard.parts, controls * shard.part / shard.parts};
}

}  // namespace quorel
