// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/target_word.h"

#include "text/word.h"

namespace quorel {

Preparation PrepareTargetText(std::u16string_view typed) {
  const PreparedWord word = PrepareWord(typed, {WordBlanks::kTrimThenMeasure, 2});
  if (!word) {
    // Any fault other than kTooShort gets the not-Hebrew message.
    return Unexpected(std::u16string_view(
        word.error().fault == WordFault::kTooShort ? kTooShortMessage : kNotHebrewMessage));
  }
  return *word;
}

std::string NotHebrewCharacter(std::u16string_view typed) {
  const char32_t culprit = FirstNotALetter(typed);
  // A culprit of 0 gives the empty string.
  return culprit == 0 ? std::string() : CodePointName(culprit);
}

std::optional<std::u16string> PrepareTarget(WindowOperations& window) {
  Preparation preparation = PrepareTargetText(window.GetText(Box::Text1));
  if (!preparation) {
    window.ShowMessage(preparation.error());
    return std::nullopt;
  }
  std::u16string& target = *preparation;
  // The prepared form, not the typed text, stays in Text1; the move is fine because the
  // preparation is local.
  window.SetText(Box::Text1, target);
  window.Repaint(Box::Text1);
  return std::move(target);
}

}  // namespace quorel
