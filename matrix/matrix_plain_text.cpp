// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix/matrix_plain_text.h"

#include <algorithm>

#include "support/plain_numbers.h"
#include "text/hebrew_letters.h"
#include "text/utf.h"

namespace quorel {
namespace {

// Each cell is three characters wide so the columns line up. Position 0 means a cell outside the
// text. The lowest mark bit (the find) is tested before the others, so a cell that the find shares
// with another word shows in brackets.
std::string Cell(const MatrixCell& cell) {
  if (cell.position == 0) {
    return "   ";
  }
  const std::string letter = Utf16ToUtf8(std::u16string_view(&cell.letter, 1));
  if ((cell.marks & 1u) != 0) {
    return "[" + letter + "]";
  }
  if (cell.marks != 0) {
    return "(" + letter + ")";
  }
  return " " + letter + " ";
}

// Pads the number on the left to the digit count of row_count, then adds two blanks: row 3 of 24
// gives " 3  ".
std::string RowLabel(std::int32_t row, std::int32_t row_count) {
  const std::string number = std::to_string(row);
  return std::string(std::to_string(row_count).size() - number.size(), ' ') + number + "  ";
}

}  // namespace

// Final forms sit one code point below their regular letters in Unicode's Hebrew block, so the
// candidate is the last letter less one; it is taken only when IsFinalForm accepts it and
// RegularLetter maps it back to that last letter, so letters without a final form stay as they
// are, and an empty word stays empty.
std::string WordAsWritten(std::u16string_view word) {
  std::u16string written(word);
  if (!written.empty()) {
    const char16_t last = written.back();
    const auto final_form = static_cast<char16_t>(last - 1);
    if (IsFinalForm(final_form) && RegularLetter(final_form) == last) {
      written.back() = final_form;
    }
  }
  return Utf16ToUtf8(written);
}

std::string FindSummary(const MatrixFind& find) {
  return "skip " + std::to_string(find.skip) + ", position " + std::to_string(find.position);
}

// Columns are shown 1-based: first_column 0 and column_count 7 give "columns 1 to 7". The origin
// is named only when there are cells, and the searched range only when it differs from the whole
// text.
std::string MatrixSummary(const Matrix& matrix) {
  std::string summary = "rows of " + CountOf(matrix.row_width, "letter") + ", rows 1 to " +
                        std::to_string(matrix.row_count) + ", columns " +
                        std::to_string(matrix.first_column + 1) + " to " +
                        std::to_string(matrix.first_column + matrix.column_count) + " of " +
                        std::to_string(matrix.row_width);
  if (!matrix.cells.empty()) {
    summary += "; row 1 starts at position " + std::to_string(matrix.origin);
  }
  if (matrix.searched != WholeText(matrix.text_length)) {
    summary += "; words counted at positions " + std::to_string(matrix.searched.first) + " to " +
               std::to_string(matrix.searched.last) + " only";
  }
  return summary;
}

std::string CountSummary(const MarkedWord& word) {
  return std::to_string(word.Count()) + " in the matrix, " + PlainDecimal(word.Expected()) +
         " expected by chance";
}

std::string ExpectedExplanation(const MarkedWord& word) {
  return "expected = " + std::to_string(word.fitting_starts) +
         " (start, skip) pairs fitting the shown cells, both directions, \u00D7 " +
         PlainDecimal(word.chance) + " (product of letter shares)";
}

// Relies on words[0], the matrix's own word, having at least one find; it heads the text and the
// legend.
std::string MatrixPlainText(const Matrix& matrix) {
  std::string text;
  const MarkedWord& own = matrix.words.front();
  text += WordAsWritten(own.word) + ", " + FindSummary(own.finds.front()) + "\n";
  text += MatrixSummary(matrix) + "\n\n";
  for (std::int32_t row = 0; row < matrix.row_count; ++row) {
    std::string line = RowLabel(row + 1, matrix.row_count);
    for (std::int32_t column = 0; column < matrix.column_count; ++column) {
      line += Cell(matrix.At(row, column));
    }
    // Trailing blanks are dropped, so cells outside the text at a row's end add nothing, and a row
    // with no letters shows only its number.
    while (!line.empty() && line.back() == ' ') {
      line.pop_back();
    }
    text += line + "\n";
  }
  text += "\n[ ] " + WordAsWritten(own.word) + ", " + FindSummary(own.finds.front()) + "\n";
  // Starts at 1 because words[0] has its own "[ ]" line above.
  for (std::size_t k = 1; k < matrix.words.size(); ++k) {
    const MarkedWord& word = matrix.words[k];
    text += "( ) " + WordAsWritten(word.word) + ": " + CountSummary(word) + "\n";
    text += "    " + ExpectedExplanation(word) + "\n";
    // At most kListedFinds finds are listed, and the rest are given as a number: Count() less
    // those listed.
    const std::size_t listed = std::min(word.finds.size(), kListedFinds);
    for (std::size_t f = 0; f < listed; ++f) {
      text += "    " + FindSummary(word.finds[f]) + "\n";
    }
    if (word.Count() > static_cast<std::int64_t>(listed)) {
      text +=
          "    and " + std::to_string(word.Count() - static_cast<std::int64_t>(listed)) + " more\n";
    }
  }
  return text;
}

// Adds up Count() of every word; list_expected is only printed here, never computed.
std::string DictionarySummary(const std::vector<MarkedWord>& words, double list_expected) {
  std::size_t finds = 0;
  for (const MarkedWord& word : words) {
    finds += static_cast<std::size_t>(word.Count());
  }
  return "Words of the list in the matrix, longest first: " +
         CountOf(static_cast<std::int64_t>(words.size()), "word", "words") + ", " +
         CountOf(static_cast<std::int64_t>(finds), "find", "finds") +
         "; chance alone would give about " + PlainDecimal(list_expected) +
         " finds of the list's words in a matrix of this size (the sum of every listed word's "
         "expected number), so random letters hold many such words too";
}

// Begins with a blank line, then the summary, then one indented line per word in the order given.
std::string DictionaryPlainText(const std::vector<MarkedWord>& words, double list_expected) {
  std::string text(1, '\n');
  text += DictionarySummary(words, list_expected);
  text += '\n';
  for (const MarkedWord& word : words) {
    text += "    " + WordAsWritten(word.word) + ": " + CountSummary(word) + "\n";
  }
  return text;
}

}  // namespace quorel
