// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix/matrix.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "matrix/matrix_layout.h"
#include "matrix/other_words.h"

namespace quorel {
namespace {

void FillCells(const MatrixText& text, const Layout& layout, Matrix& matrix) {
  // The nested loops below visit exactly row_count × column_count cells, in the same row-by-row
  // order.
  matrix.cells.resize(static_cast<std::size_t>(matrix.row_count) *
                      static_cast<std::size_t>(matrix.column_count));
  std::size_t k = 0;
  for (std::int64_t row = layout.first_row; row <= layout.last_row; ++row) {
    for (std::int64_t column = layout.first_column; column <= layout.last_column; ++column) {
      const std::int64_t position = layout.base + row * layout.width + column;
      MatrixCell& cell = matrix.cells[k++];
      // Cells outside the text keep position 0 and a blank letter.
      if (layout.InText(position)) {
        cell.position = static_cast<std::int32_t>(position);
        cell.letter = text.At(cell.position);
      }
    }
  }
}

// Puts the mark of matrix.words[word] on the shown cells of `find`.
void MarkFind(const Layout& layout, std::size_t word, const MatrixFind& find, Matrix& matrix) {
  // Letters of a find that fall on unshown cells get no mark.
  for (std::int32_t j = 0; j < find.length; ++j) {
    const std::int64_t position = find.LetterPosition(j);
    if (!layout.Shows(position)) {
      continue;
    }
    // Floor division, because a position before the origin gives a negative offset.
    const std::int64_t row = FloorDiv(position - layout.base, layout.width);
    const std::int64_t column = position - layout.base - row * layout.width;
    const std::size_t cell = static_cast<std::size_t>(
        (row - layout.first_row) * layout.ColumnCount() + (column - layout.first_column));
    // Word indices run from 0 for the find to kMaxOtherWords, which is 31, so every mark fits the
    // 32 bits.
    matrix.cells[cell].marks |= std::uint32_t{1} << word;
  }
}

}  // namespace

void MarkedWord::KeepFind(const MatrixFind& find) {
  const auto precedes = [](const MatrixFind& a, const MatrixFind& b) {
    return a.skip != b.skip ? a.skip < b.skip : a.position < b.position;
  };
  // When the list is full, every new find adds one to `unlisted`, even one that displaces a kept
  // find. Count() therefore stays the total. For example, with skips 1 to 6 kept, a skip-3 find
  // drops the skip-6 one and takes its place in order.
  if (finds.size() == kListedFinds) {
    ++unlisted;
    if (!precedes(find, finds.back())) {
      return;
    }
    finds.pop_back();
  }
  finds.insert(std::upper_bound(finds.begin(), finds.end(), find, precedes), find);
}

std::map<std::int32_t, std::int64_t> FittingStarts(const Matrix& matrix,
                                                   std::vector<std::int32_t> lengths) {
  std::sort(lengths.begin(), lengths.end());
  lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
  // Duplicate lengths and lengths below 2 are removed before counting.
  lengths.erase(
      std::remove_if(lengths.begin(), lengths.end(), [](std::int32_t n) { return n < 2; }),
      lengths.end());
  std::map<std::int32_t, std::int64_t> fitting;
  const Layout layout = LayoutOf(matrix);
  ForEachFittingRange(
      layout, lengths,
      [&](std::int32_t length, std::int64_t, std::int64_t first, std::int64_t last) {
        // Each fitting start at a positive skip is one at the opposite skip too.
        fitting[length] += 2 * ((last - first) / layout.width + 1);
      });
  // Gives an entry to each length with no fitting range, so callers' at() always finds one.
  for (const std::int32_t length : lengths) {
    fitting.try_emplace(length, 0);
  }
  return fitting;
}

std::int32_t SplitRowWidth(std::int32_t skip, std::int32_t parts) {
  const std::int64_t magnitude = std::llabs(skip);
  const std::int64_t n = std::max(1, parts);
  // Rounds |skip| / parts with halves up: skip -7 with parts 2 gives (14 + 2) / 4 = 4. A parts
  // below 1 acts as 1, and a skip of 0 gives 1.
  return static_cast<std::int32_t>(std::max<std::int64_t>(1, (2 * magnitude + n) / (2 * n)));
}

bool SpellsAt(const MatrixText& text, std::u16string_view word, const MatrixFind& find) {
  // Words under two letters are never spelled out.
  if (find.skip == 0 || find.length != static_cast<std::int32_t>(word.size()) || word.size() < 2) {
    return false;
  }
  for (std::int32_t j = 0; j < find.length; ++j) {
    const std::int64_t position = find.LetterPosition(j);
    if (position < 1 || position > text.Length() ||
        text.Folded()[static_cast<std::size_t>(position - 1)] !=
            word[static_cast<std::size_t>(j)]) {
      return false;
    }
  }
  return true;
}

Matrix BuildMatrix(const MatrixText& text, const MatrixRequest& request) {
  const Layout layout = LayOut(text, request);
  Matrix matrix;
  matrix.row_width = static_cast<std::int32_t>(layout.width);
  matrix.text_length = text.Length();
  matrix.searched = text.Searched();
  // Shown row 0 starts at this position.
  matrix.origin = layout.base + layout.first_row * layout.width;
  matrix.row_count =
      static_cast<std::int32_t>(std::max<std::int64_t>(0, layout.last_row - layout.first_row + 1));
  matrix.first_column = static_cast<std::int32_t>(layout.first_column);
  matrix.column_count = static_cast<std::int32_t>(layout.ColumnCount());
  FillCells(text, layout, matrix);

  // Holds the find alone, with no fitting starts and no chance.
  matrix.words.push_back(MarkedWord{request.word, {request.find}, 0, 0});
  std::vector<MarkedWord> others;
  // Other words beyond kMaxOtherWords are ignored. Other word k takes mark bit k + 1.
  for (std::size_t k = 0; k < std::min(request.other_words.size(), kMaxOtherWords); ++k) {
    const std::u16string& word = request.other_words[k];
    others.push_back(MarkedWord{word, {}, 0, text.ChanceOfWord(word)});
  }
  // Each find is marked as it is found, and only the first few are kept.
  MarkFind(layout, 0, request.find, matrix);
  FindOtherWords(text, layout, others, [&](std::size_t k, const MatrixFind& find) {
    MarkFind(layout, k + 1, find, matrix);
  });
  matrix.words.insert(matrix.words.end(), others.begin(), others.end());
  return matrix;
}

}  // namespace quorel
