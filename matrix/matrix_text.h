// SPDX-License-Identifier: GPL-3.0-or-later
// The letter text as a matrix reads it: the letters in their own forms for the picture, the same
// letters with final forms read as their regular letters for matching words, and each letter's
// share of the text for the number of finds that chance would give. A matrix may search only a
// range of the text (a book, a run of verses): its finds and letter shares then come from the
// range alone, while the picture still shows the letters around it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text/hebrew_letters.h"
#include "text/letter_counts.h"
#include "text/text_range.h"

namespace quorel {

class MatrixText {
 public:
  // `letters` are the letters the data file held (Text::FileLetters()); they must outlive
  // this object. Words are searched at `searched` only, which must lie inside the text.
  explicit MatrixText(std::u16string_view letters);
  MatrixText(std::u16string_view letters, TextRange searched);

  // The number of letters; positions run from 1 to Length().
  std::int32_t Length() const { return static_cast<std::int32_t>(letters_.size()); }
  // The letter at 1-based `position` as the text writes it.
  char16_t At(std::int32_t position) const {
    return letters_[static_cast<std::size_t>(position - 1)];
  }
  // The letters as the text writes them, and as words are matched: final forms read as their
  // regular letters, and every letter outside the searched range read as a blank, so that no
  // find has a letter there.
  std::u16string_view Letters() const { return letters_; }
  std::u16string_view Folded() const { return folded_; }
  // The positions searched: the whole text unless a range was given.
  TextRange Searched() const { return searched_; }

  // The chance that a start position spells `word` (folded) at a given skip: the product of its
  // letters' shares of the searched range, each letter's count there over the range's length.
  double ChanceOfWord(std::u16string_view word) const;

 private:
  std::u16string_view letters_;
  TextRange searched_;
  std::u16string folded_;
  LetterCounts counts_;
};

// A word as a matrix searches it: blanks around and inside it dropped, final forms read as
// their regular letters; empty when what is left is not 2 or more Hebrew letters.
std::u16string PrepareMatrixWord(std::u16string_view typed);

}  // namespace quorel
