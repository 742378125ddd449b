// SPDX-License-Identifier: GPL-3.0-or-later
// The shortest edit script of two letter sequences, as `diff` makes it (Myers' O(ND) algorithm in
// linear space): the fewest letters to delete from A and insert from B so that A becomes B.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "support/expected.h"

namespace quorel {

// One place where the texts differ: the `a_length` letters of A from 1-based `a_position` stand
// where B has the `b_length` letters from `b_position`. A side with no letters (a letter only in
// the other text) gives the position of the letter that follows the gap, one past the end at the
// end of its text. Adjacent deletions and insertions are one difference.
struct Difference {
  std::int64_t a_position = 0;
  std::int64_t a_length = 0;
  std::int64_t b_position = 0;
  std::int64_t b_length = 0;

  friend bool operator==(const Difference&, const Difference&) = default;
};

// The differences of A and B in text order, from a shortest edit script. Fails, in one sentence,
// when more than `max_edits` letters would have to be deleted or inserted: texts so far apart are
// no two editions of one text, and aligning them would take time that grows with the square of
// the number.
Expected<std::vector<Difference>> ShortestEditScript(std::u16string_view a, std::u16string_view b,
                                                     std::int64_t max_edits);

}  // namespace quorel
