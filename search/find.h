// SPDX-License-Identifier: GPL-3.0-or-later
// One find: the target spelled out at `skip` from start position `position`.
#pragma once

#include <cstdint>

namespace quorel {

struct Find {
  std::int32_t skip = 0;        // negative for a word read backwards
  std::int32_t position = 0;    // 1-based position of the word's first letter in the text
  std::int64_t target_len = 0;  // TargetLen
};

// The last start position whose last letter, at i + (TargetLen - 1) * Skip, still lies in a
// text of `text_length` positions; below 1 when no start position fits. Computed in 64 bits, so
// no text, target length or skip that a run can have overflows it.
constexpr std::int64_t LastStart(std::int64_t text_length, std::int64_t target_len,
                                 std::int32_t skip) {
  return text_length - (target_len - 1) * skip;
}

}  // namespace quorel
