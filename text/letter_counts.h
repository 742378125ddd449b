// SPDX-License-Identifier: GPL-3.0-or-later
// What chance alone would give: each letter's share of a text, the chance that a start position
// spells a word, and how many start positions a word has at a skip. Every "expected by chance"
// in quorel is made of these, so the figures of the programs and windows agree.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace quorel {

enum class FinalForms { kAsTheyStand, kFolded };

class LetterCounts {
 public:
  LetterCounts() = default;
  // Counts every character of `letters`; with kFolded, a final form counts as its regular letter
  // and is looked up as one.
  explicit LetterCounts(std::u16string_view letters, FinalForms finals = FinalForms::kAsTheyStand);

  // The number of characters counted.
  std::int64_t Length() const { return length_; }
  std::int64_t CountOf(char16_t letter) const;
  // CountOf(letter) / Length(); 0 in an empty text.
  double ShareOf(char16_t letter) const;
  // The chance that a start position spells `word` at a given skip in a text of these letters in
  // random order: the product of its letters' shares, taken in the word's order.
  double ChanceOf(std::u16string_view word) const;

 private:
  std::int64_t length_ = 0;
  FinalForms finals_ = FinalForms::kAsTheyStand;
  std::vector<std::int64_t> counts_;  // by UTF-16 code unit
};

// The start positions at `skip`, forward or backward, from which a word of `word_letters`
// letters fits inside `text_length` letters: text_length - (word_letters - 1) * |skip|, or 0
// when none fits. Computed in 64 bits, so no text, word or skip overflows it.
constexpr std::int64_t StartPositions(std::int64_t text_length, std::int64_t word_letters,
                                      std::int64_t skip) {
  const std::int64_t magnitude = skip < 0 ? -skip : skip;
  const std::int64_t starts = text_length - (word_letters - 1) * magnitude;
  return starts > 0 ? starts : 0;
}

}  // namespace quorel
