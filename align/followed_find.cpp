// SPDX-License-Identifier: GPL-3.0-or-later
#include "followed_find.h"

#include <algorithm>

namespace quorel {
namespace {

// The find's skip in B when every letter of it stands there unchanged and equally spaced, with
// the first letter's position in `first_in_b`; none otherwise.
std::optional<std::int64_t> EqualSpacingInB(const Alignment& alignment, std::int64_t position,
                                            std::int64_t skip, std::int64_t length,
                                            std::int64_t& first_in_b) {
  // Stays empty until the second letter is placed, so a one-letter find has no skip of its own in
  // B.
  std::optional<std::int64_t> skip_in_b;
  std::int64_t previous = 0;
  for (std::int64_t j = 0; j < length; ++j) {
    // The letters are visited in reading order, with positions going down when the skip is
    // negative.
    const std::optional<std::int64_t> in_b = alignment.PositionInB(position + j * skip);
    if (!in_b) {
      return std::nullopt;
    }
    if (j == 0) {
      first_in_b = *in_b;
    } else if (!skip_in_b) {
      // The first gap in B fixes the skip, and each later gap must equal it: A letters at 10, 15
      // and 20 found at 12, 18 and 24 give a skip of 6.
      skip_in_b = *in_b - previous;
    } else if (*in_b - previous != *skip_in_b) {
      return std::nullopt;
    }
    previous = *in_b;
  }
  // A find with a single letter has no gap, so it keeps its skip from A.
  return skip_in_b.value_or(skip);
}

}  // namespace

FollowedFind FollowFind(const Alignment& alignment, std::int64_t position, std::int64_t skip,
                        std::int64_t length) {
  FollowedFind followed;
  // With a negative skip the last letter stands before the first: position 100, skip -5 and length
  // 3 give 90, so the span passed to Inside is 90 to 100.
  const std::int64_t last = position + (length - 1) * skip;
  const std::span<const Difference> inside =
      alignment.Inside(std::min(position, last), std::max(position, last));
  // The differences are copied whether or not the find is kept.
  followed.differences.assign(inside.begin(), inside.end());
  std::int64_t first_in_b = 0;
  if (const std::optional<std::int64_t> skip_in_b =
          EqualSpacingInB(alignment, position, skip, length, first_in_b)) {
    followed.kept = true;
    followed.position = first_in_b;
    followed.skip = *skip_in_b;
  }
  return followed;
}

}  // namespace quorel
