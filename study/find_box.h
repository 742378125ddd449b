// SPDX-License-Identifier: GPL-3.0-or-later
// Where a find's letters stand when the text is written in rows of w letters: 1-based position x
// in row (x - 1) / w and column (x - 1) % w (whole-number division, both from 0). No row wraps
// around to the next; a box is a plain rectangle of rows and columns, counted inclusively.
#pragma once

#include <algorithm>
#include <cstdint>

#include "study/word_finds.h"

namespace quorel {

struct FindBox {
  std::int64_t first_row = 0;
  std::int64_t last_row = -1;
  std::int64_t first_column = 0;
  std::int64_t last_column = -1;

  std::int64_t Rows() const { return last_row - first_row + 1; }
  std::int64_t Columns() const { return last_column - first_column + 1; }
  std::int64_t Area() const { return Rows() * Columns(); }

  // The smallest box holding both.
  friend FindBox Join(const FindBox& a, const FindBox& b) {
    return {std::min(a.first_row, b.first_row), std::max(a.last_row, b.last_row),
            std::min(a.first_column, b.first_column), std::max(a.last_column, b.last_column)};
  }
  friend bool operator==(const FindBox&, const FindBox&) = default;
};

// The box of the `letters` letters of `find` in rows of `width` (1 or more).
FindBox BoxOfFind(SkipFind find, std::int32_t letters, std::int64_t width);

// The lowest and highest positions of the find's letters.
std::int64_t LowestPosition(SkipFind find, std::int32_t letters);
std::int64_t HighestPosition(SkipFind find, std::int32_t letters);

}  // namespace quorel
