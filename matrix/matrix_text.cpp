// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix/matrix_text.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "text/word.h"

namespace quorel {

MatrixText::MatrixText(std::u16string_view letters)
    : MatrixText(letters, WholeText(static_cast<std::int64_t>(letters.size()))) {}

// searched is 1-based and inclusive, so first - 1 and last bound the 0-based half-open span of
// folded_. With letters 3 to 5 of 10 searched, indices 0 and 1 and 5 to 9 become blanks, and
// counts_ comes from indices 2 to 4 alone, so the letter shares describe the range.
MatrixText::MatrixText(std::u16string_view letters, TextRange searched)
    : letters_(letters), searched_(searched), folded_(FoldFinals(letters)) {
  // Blanks before and after the range: no word matches there.
  const auto first = static_cast<std::size_t>(searched_.first - 1);
  const auto end = static_cast<std::size_t>(searched_.last);
  std::fill(folded_.begin(), folded_.begin() + static_cast<std::ptrdiff_t>(first), u' ');
  std::fill(folded_.begin() + static_cast<std::ptrdiff_t>(end), folded_.end(), u' ');
  counts_ = LetterCounts(std::u16string_view(folded_).substr(first, end - first));
}

double MatrixText::ChanceOfWord(std::u16string_view word) const {
  return counts_.ChanceOf(word);
}

// Blanks are dropped anywhere and at least 2 letters are required; a word that fails gives an
// empty string.
std::u16string PrepareMatrixWord(std::u16string_view typed) {
  PreparedWord word = PrepareWord(typed, {WordBlanks::kDropAnywhere, 2});
  return word ? std::move(*word) : std::u16string();
}

}  // namespace quorel
