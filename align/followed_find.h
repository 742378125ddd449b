// SPDX-License-Identifier: GPL-3.0-or-later
// What becomes of a find of one text in another edition of it: its letters followed through the
// alignment of the two texts.
#pragma once

#include <cstdint>
#include <vector>

#include "align/alignment.h"

namespace quorel {

struct FollowedFind {
  // Every letter of the find stands unchanged in the other text, again equally spaced.
  bool kept = false;
  // When kept: the other text's position of the find's first letter and its skip there. The skip
  // changes only when every gap of the find changed by the same number of letters.
  std::int64_t position = 0;
  std::int64_t skip = 0;
  // The differences inside the find's span (its first letter to its last, in text order). A kept
  // find may have some that cancel out; a broken find has at least one.
  std::vector<Difference> differences;
};

// Follows the find of `length` letters at 1-based `position` and `skip` (negative when read
// backwards) of text A into text B.
FollowedFind FollowFind(const Alignment& alignment, std::int64_t position, std::int64_t skip,
                        std::int64_t length);

}  // namespace quorel
