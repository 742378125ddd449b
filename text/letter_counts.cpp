// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/letter_counts.h"

#include "text/hebrew_letters.h"

namespace quorel {
namespace {

// One slot per UTF-16 code unit, so every char16_t indexes counts_ directly.
constexpr std::size_t kCodeUnits = 0x10000;

// Used both when counting and when looking up, so a folded final form and its regular letter share
// one count.
char16_t Counted(char16_t letter, FinalForms finals) {
  return finals == FinalForms::kFolded ? RegularLetter(letter) : letter;
}

}  // namespace

LetterCounts::LetterCounts(std::u16string_view letters, FinalForms finals)
    : length_(static_cast<std::int64_t>(letters.size())), finals_(finals), counts_(kCodeUnits) {
  for (const char16_t c : letters) {
    ++counts_[Counted(c, finals_)];
  }
}

std::int64_t LetterCounts::CountOf(char16_t letter) const {
  // counts_ is empty only in a default-constructed object, which then answers 0 for every letter.
  return counts_.empty() ? 0 : counts_[Counted(letter, finals_)];
}

double LetterCounts::ShareOf(char16_t letter) const {
  if (length_ == 0) {
    return 0;
  }
  return static_cast<double>(CountOf(letter)) / static_cast<double>(length_);
}

double LetterCounts::ChanceOf(std::u16string_view word) const {
  double chance = 1;
  for (const char16_t letter : word) {
    chance *= ShareOf(letter);
  }
  return chance;
}

}  // namespace quorel
