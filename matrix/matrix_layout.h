// SPDX-License-Identifier: GPL-3.0-or-later
// Where a matrix's shown cells lie in the text, and the (start, skip) pairs that put a word on
// them: the arithmetic that building a matrix and counting its chances share. Inside the matrix
// library only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "matrix/matrix.h"
#include "matrix/matrix_text.h"

namespace quorel {

inline std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if (a % b != 0 && ((a < 0) != (b < 0))) {
    --q;
  }
  return q;
}

inline std::int64_t FloorMod(std::int64_t a, std::int64_t b) {
  return a - FloorDiv(a, b) * b;
}

inline std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {
  return -FloorDiv(-a, b);
}

// Where the shown cells lie. Rows are counted from the row of the find's first letter (row 0),
// whose column 0 holds position `base`; columns are 0-based from each row's first letter. Words
// are searched at the positions of `searched` only.
struct Layout {
  std::int64_t width = 1;
  std::int64_t text_length = 0;
  TextRange searched;
  std::int64_t base = 0;
  std::int64_t first_row = 0;
  std::int64_t last_row = -1;
  std::int64_t first_column = 0;
  std::int64_t last_column = -1;

  std::int64_t ColumnCount() const { return last_column - first_column + 1; }
  bool Windowed() const { return ColumnCount() < width; }
  bool InText(std::int64_t position) const { return position >= 1 && position <= text_length; }

  bool Shows(std::int64_t position) const {
    if (!InText(position)) {
      return false;
    }
    const std::int64_t row = FloorDiv(position - base, width);
    const std::int64_t column = position - base - row * width;
    return row >= first_row && row <= last_row && column >= first_column && column <= last_column;
  }

  // The first and last shown positions that are searched.
  std::int64_t FirstSearchedPosition() const {
    return std::max(searched.first, base + first_row * width + first_column);
  }
  std::int64_t LastSearchedPosition() const {
    return std::min(searched.last, base + last_row * width + last_column);
  }

  // Two letters of a find lie on shown cells only if their distance is a whole number of rows
  // plus at most the shown columns less one, either way.
  bool SkipCanFit(std::int64_t skip) const {
    if (!Windowed()) {
      return true;
    }
    const std::int64_t shift = FloorMod(skip, width);
    return shift < ColumnCount() || shift > width - ColumnCount();
  }
};

// The cells that `request` asks to show.
Layout LayOut(const MatrixText& text, const MatrixRequest& request);
// The cells that `matrix` shows.
Layout LayoutOf(const Matrix& matrix);

// Calls `visit(length, skip, first, last)` for every length of `lengths` (2 or more, each at
// most once), positive skip and start column at which a word of that length can stand on shown
// cells that are searched: its start positions are first, first + width, ..., last, one per start
// row. For one skip and one start column the letters' columns and row offsets are fixed, so the
// start rows that keep every letter on a shown row inside the searched range form one range, which
// only narrows as the word grows.
template <typename Visit>
void ForEachFittingRange(const Layout& layout, const std::vector<std::int32_t>& lengths,
                         Visit&& visit) {
  if (lengths.empty()) {
    return;
  }
  const std::int32_t shortest = *std::min_element(lengths.begin(), lengths.end());
  const std::int32_t longest = *std::max_element(lengths.begin(), lengths.end());
  std::vector<bool> wanted(static_cast<std::size_t>(longest) + 1);
  for (const std::int32_t length : lengths) {
    wanted[static_cast<std::size_t>(length)] = true;
  }
  const std::int64_t span = layout.LastSearchedPosition() - layout.FirstSearchedPosition();
  const std::int64_t width = layout.width;
  for (std::int64_t skip = 1; skip <= span / (shortest - 1); ++skip) {
    if (!layout.SkipCanFit(skip)) {
      continue;
    }
    for (std::int64_t column = layout.first_column; column <= layout.last_column; ++column) {
      std::int64_t low = std::numeric_limits<std::int64_t>::min();
      std::int64_t high = std::numeric_limits<std::int64_t>::max();
      for (std::int32_t j = 0; j < longest; ++j) {
        const std::int64_t reach = column + j * skip;
        const std::int64_t letter_column = FloorMod(reach, width);
        if (letter_column < layout.first_column || letter_column > layout.last_column) {
          break;
        }
        const std::int64_t row_offset = FloorDiv(reach, width);
        const std::int64_t top = std::max(
            layout.first_row, CeilDiv(layout.searched.first - layout.base - letter_column, width));
        const std::int64_t bottom = std::min(
            layout.last_row, FloorDiv(layout.searched.last - layout.base - letter_column, width));
        low = std::max(low, top - row_offset);
        high = std::min(high, bottom - row_offset);
        if (low > high) {
          break;
        }
        if (wanted[static_cast<std::size_t>(j + 1)]) {
          visit(j + 1, skip, layout.base + low * width + column,
                layout.base + high * width + column);
        }
      }
    }
  }
}

}  // namespace quorel
