// SPDX-License-Identifier: GPL-3.0-or-later
#include "study/find_box.h"

#include <limits>

namespace quorel {

FindBox BoxOfFind(SkipFind find, std::int32_t letters, std::int64_t width) {
  FindBox box{std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min(),
              std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()};
  const std::int64_t first = find.start - 1;
  const std::int64_t last = first + static_cast<std::int64_t>(letters - 1) * find.skip;
  if (first < 0 || last < 0) {
    // A find reaching before the text (a hypothetical one): each letter divided on its own.
    for (std::int32_t i = 0; i < letters; ++i) {
      const std::int64_t offset = first + static_cast<std::int64_t>(i) * find.skip;
      const std::int64_t row = offset / width;
      const std::int64_t column = offset - row * width;
      box.first_row = std::min(box.first_row, row);
      box.last_row = std::max(box.last_row, row);
      box.first_column = std::min(box.first_column, column);
      box.last_column = std::max(box.last_column, column);
    }
    return box;
  }
  // The skip as whole rows and a step of columns, 0 <= step < width: each letter moves that many
  // rows and columns on, and one row more where the columns pass the row's end. Two divisions in
  // all, not one a letter.
  std::int64_t rows_on = find.skip / width;
  std::int64_t step = find.skip - rows_on * width;
  if (step < 0) {
    step += width;
    --rows_on;
  }
  std::int64_t row = first / width;
  std::int64_t column = first - row * width;
  for (std::int32_t i = 0; i < letters; ++i) {
    box.first_row = std::min(box.first_row, row);
    box.last_row = std::max(box.last_row, row);
    box.first_column = std::min(box.first_column, column);
    box.last_column = std::max(box.last_column, column);
    row += rows_on;
    column += step;
    if (column >= width) {
      column -= width;
      ++row;
    }
  }
  return box;
}

std::int64_t LowestPosition(SkipFind find, std::int32_t letters) {
  const std::int64_t last = find.start + static_cast<std::int64_t>(letters - 1) * find.skip;
  return std::min<std::int64_t>(find.start, last);
}

std::int64_t HighestPosition(SkipFind find, std::int32_t letters) {
  const std::int64_t last = find.start + static_cast<std::int64_t>(letters - 1) * find.skip;
  return std::max<std::int64_t>(find.start, last);
}

}  // namespace quorel
