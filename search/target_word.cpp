// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/target_word.h"

#include <cstdio>

#include "search/blanks.h"
#include "text/code_page.h"

namespace quorel {
namespace {

char16_t RegularForm(char16_t letter) {
  switch (letter) {
    case u'\u05DA':  // final kaf
      return u'\u05DB';
    case u'\u05DD':  // final mem
      return u'\u05DE';
    case u'\u05DF':  // final nun
      return u'\u05E0';
    case u'\u05E3':  // final pe
      return u'\u05E4';
    case u'\u05E5':  // final tsadi
      return u'\u05E6';
    default:
      return letter;
  }
}

}  // namespace

Preparation PrepareTargetText(std::u16string_view typed) {
  const std::u16string_view trimmed = TrimBlanks(typed);
  // The length test counts the trimmed text, before inner blanks go and before any test.
  if (trimmed.size() <= 1) {
    return Unexpected(std::u16string_view(kTooShortMessage));
  }
  // One pass does what removing a blank and starting over would do: the letters in front of a
  // blank pass the test and have no fold, so visiting them again changes nothing.
  std::u16string target;
  target.reserve(trimmed.size());
  for (const char16_t c : trimmed) {
    if (c == kBlank) {
      continue;
    }
    if (!IsHebrewLetter(c)) {
      return Unexpected(std::u16string_view(kNotHebrewMessage));
    }
    target.push_back(RegularForm(c));
  }
  return target;
}

std::string NotHebrewCharacter(std::u16string_view typed) {
  const std::u16string_view trimmed = TrimBlanks(typed);
  for (std::size_t k = 0; k < trimmed.size(); ++k) {
    const char16_t c = trimmed[k];
    if (c == kBlank || IsHebrewLetter(c)) {
      continue;
    }
    char32_t code = c;
    if (c >= 0xD800 && c < 0xDC00 && k + 1 < trimmed.size() && trimmed[k + 1] >= 0xDC00 &&
        trimmed[k + 1] < 0xE000) {
      code = 0x10000 + ((char32_t{c} - 0xD800) << 10) + (char32_t{trimmed[k + 1]} - 0xDC00);
    }
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
    return name;
  }
  return {};
}

std::optional<std::u16string> PrepareTarget(WindowOperations& window) {
  Preparation preparation = PrepareTargetText(window.GetText(Box::Text1));
  if (!preparation) {
    window.ShowMessage(preparation.error());
    return std::nullopt;
  }
  std::u16string& target = *preparation;
  window.SetText(Box::Text1, target);
  window.Repaint(Box::Text1);
  return std::move(target);
}

}  // namespace quorel
