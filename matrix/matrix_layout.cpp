// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix/matrix_layout.h"

#include <cstdlib>

namespace quorel {
namespace {

// The column of the find's first letter that puts the find in the middle of the rows. Taken with
// the first letter in column 0, the find's columns cover an arc of the row read as a circle (the
// shortest one, found by leaving out the widest gap between them); the arc's middle goes to the
// middle column.
std::int64_t CentringColumn(const MatrixFind& find, std::int64_t width) {
  std::vector<std::int64_t> columns;
  for (std::int32_t j = 0; j < find.length; ++j) {
    columns.push_back(FloorMod(std::int64_t{j} * find.skip, width));
  }
  std::sort(columns.begin(), columns.end());
  columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
  std::int64_t widest_gap = -1;
  std::int64_t arc_start = 0;
  for (std::size_t k = 0; k < columns.size(); ++k) {
    const bool last = k + 1 == columns.size();
    const std::int64_t next = last ? columns.front() + width : columns[k + 1];
    if (next - columns[k] > widest_gap) {
      widest_gap = next - columns[k];
      arc_start = last ? columns.front() : columns[k + 1];
    }
  }
  const std::int64_t arc_middle = arc_start + (width - widest_gap) / 2;
  return FloorMod((width - 1) / 2 - arc_middle, width);
}

Layout BoxLayout(const MatrixText& text, const MatrixBox& box) {
  Layout layout;
  layout.width = std::max(1, box.width);
  layout.text_length = text.Length();
  layout.searched = text.Searched();
  layout.base = 1;
  layout.first_row = box.first_row;
  layout.last_row = box.last_row;
  layout.first_column = box.first_column;
  layout.last_column = box.last_column;
  return layout;
}

}  // namespace

Layout LayOut(const MatrixText& text, const MatrixRequest& request) {
  if (request.box) {
    return BoxLayout(text, *request.box);
  }
  const MatrixFind& find = request.find;
  Layout layout;
  layout.width =
      request.row_width > 0 ? request.row_width : std::max<std::int64_t>(1, std::llabs(find.skip));
  layout.text_length = text.Length();
  layout.searched = text.Searched();
  const std::int64_t start_column = CentringColumn(find, layout.width);
  layout.base = find.position - start_column;

  std::int64_t lowest = 0;
  std::int64_t highest = 0;
  for (std::int32_t j = 0; j < find.length; ++j) {
    const std::int64_t row = FloorDiv(start_column + std::int64_t{j} * find.skip, layout.width);
    lowest = std::min(lowest, row);
    highest = std::max(highest, row);
  }
  const std::int64_t margin = std::clamp(request.margin_rows, 0, kMaxMarginRows);
  const std::int64_t first_text_row = FloorDiv(1 - layout.base, layout.width);
  const std::int64_t last_text_row = FloorDiv(layout.text_length - layout.base, layout.width);
  layout.first_row = std::max(lowest - margin, first_text_row);
  layout.last_row = std::min(highest + margin, last_text_row);

  const std::int64_t columns = std::max(1, request.max_columns);
  if (layout.width <= columns) {
    layout.first_column = 0;
    layout.last_column = layout.width - 1;
  } else {
    layout.first_column = (layout.width - 1) / 2 - (columns - 1) / 2;
    layout.last_column = layout.first_column + columns - 1;
    // A find spread over more columns widens them: every letter of it is shown.
    for (std::int32_t j = 0; j < find.length; ++j) {
      const std::int64_t column =
          FloorMod(start_column + std::int64_t{j} * find.skip, layout.width);
      layout.first_column = std::min(layout.first_column, column);
      layout.last_column = std::max(layout.last_column, column);
    }
  }
  return layout;
}

Layout LayoutOf(const Matrix& matrix) {
  Layout layout;
  layout.width = matrix.row_width;
  layout.text_length = matrix.text_length;
  layout.searched = matrix.searched;
  layout.base = matrix.origin;
  layout.first_row = 0;
  layout.last_row = matrix.row_count - 1;
  layout.first_column = matrix.first_column;
  layout.last_column = matrix.first_column + matrix.column_count - 1;
  return layout;
}

}  // namespace quorel
