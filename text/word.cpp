// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/word.h"

#include <cstdio>

#include "text/code_page.h"
#include "text/hebrew_letters.h"

namespace quorel {
namespace {

constexpr char16_t kTab = u'\t';

// Needs a high unit at k and a low unit right after it; a high unit at the very end is no pair.
bool IsSurrogatePair(std::u16string_view text, std::size_t k) {
  return text[k] >= 0xD800 && text[k] < 0xDC00 && k + 1 < text.size() && text[k + 1] >= 0xDC00 &&
         text[k + 1] < 0xE000;
}

// The character that starts at index k, a surrogate pair read as one.
char32_t CharacterAt(std::u16string_view text, std::size_t k) {
  if (IsSurrogatePair(text, k)) {
    return 0x10000 + ((char32_t{text[k]} - 0xD800) << 10) + (char32_t{text[k + 1]} - 0xDC00);
  }
  return text[k];
}

// kBlank is always dropped; a tab only under kDropAnywhere.
bool IsDropped(char16_t c, WordBlanks blanks) {
  return c == kBlank || (blanks == WordBlanks::kDropAnywhere && c == kTab);
}

}  // namespace

std::u16string_view TrimBlanks(std::u16string_view text) {
  const std::size_t first = text.find_first_not_of(kBlank);
  if (first == std::u16string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

// Under kTrimThenMeasure only the outer blanks are trimmed before the first length test. Inner
// blanks are still dropped in the loop. The first character that is no Hebrew letter refuses the
// word and is reported as a whole character. Kept letters pass through RegularLetter, and the
// length is measured again in UTF-16 units.
PreparedWord PrepareWord(std::u16string_view typed, WordRules rules) {
  const bool trim_first = rules.blanks == WordBlanks::kTrimThenMeasure;
  const std::u16string_view text = trim_first ? TrimBlanks(typed) : typed;
  // The window's rule measures the trimmed text before inner blanks go and before any test.
  if (trim_first && text.size() < rules.shortest) {
    return Unexpected(WordRefusal{WordFault::kTooShort});
  }
  std::u16string word;
  word.reserve(text.size());
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char16_t c = text[k];
    if (IsDropped(c, rules.blanks)) {
      continue;
    }
    if (!IsHebrewLetter(c)) {
      return Unexpected(WordRefusal{WordFault::kNotALetter, CharacterAt(text, k)});
    }
    word.push_back(RegularLetter(c));
  }
  if (word.size() < rules.shortest) {
    return Unexpected(WordRefusal{WordFault::kTooShort});
  }
  return word;
}

// Only kBlank is passed over, so a tab is reported like any other non-letter. 0 means every
// remaining character is a letter.
char32_t FirstNotALetter(std::u16string_view typed) {
  const std::u16string_view trimmed = TrimBlanks(typed);
  for (std::size_t k = 0; k < trimmed.size(); ++k) {
    if (trimmed[k] != kBlank && !IsHebrewLetter(trimmed[k])) {
      return CharacterAt(trimmed, k);
    }
  }
  return 0;
}

// At least four uppercase hex digits, so 0x5D0 gives "U+05D0". Any 32-bit value, up to
// "U+FFFFFFFF", fits the buffer.
std::string CodePointName(char32_t c) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
  return name;
}

}  // namespace quorel
