// SPDX-License-Identifier: GPL-3.0-or-later
#include "study/largest_skip.h"

#include <algorithm>
#include <limits>

namespace quorel {
namespace {

// The largest skip with room for a word of k letters, (L - 1) div (k - 1).
std::int64_t LastSkipWithRoom(std::int64_t length, std::int64_t k) {
  if (k < 2 || length < 1) {
    return 0;
  }
  return std::min<std::int64_t>((length - 1) / (k - 1), std::numeric_limits<std::int32_t>::max());
}

}  // namespace

double ExpectedSequences(const LetterCounts& counts, std::u16string_view word, std::int32_t skip) {
  const auto k = static_cast<std::int64_t>(word.size());
  // The number of starts is a whole number at every skip, so their sum is kept exactly.
  std::int64_t starts = 0;
  for (std::int64_t d = 2; d <= skip; ++d) {
    starts += StartPositions(counts.Length(), k, d);
  }
  return 2.0 * static_cast<double>(starts) * counts.ChanceOf(word);
}

std::int32_t LargestSkip(const LetterCounts& counts, std::u16string_view word) {
  const auto k = static_cast<std::int64_t>(word.size());
  const std::int64_t last = LastSkipWithRoom(counts.Length(), k);
  const double product = counts.ChanceOf(word);
  // Summed exactly in whole numbers, so E is rounded once however many skips it covers.
  std::int64_t starts = 0;
  for (std::int64_t d = 2; d <= last; ++d) {
    starts += StartPositions(counts.Length(), k, d);
    if (2.0 * static_cast<double>(starts) * product >= kExpectedSequencesWanted) {
      return static_cast<std::int32_t>(d);
    }
  }
  return static_cast<std::int32_t>(last);
}

}  // namespace quorel
