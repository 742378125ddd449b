// SPDX-License-Identifier: GPL-3.0-or-later
// The target word of a run, read from Text1, checked and brought to the form that is searched.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include "search/window_operations.h"
#include "support/expected.h"

namespace quorel {

inline constexpr char16_t kTooShortMessage[] = u"Min target size must be at least 2";
inline constexpr char16_t kNotHebrewMessage[] = u"Target should be Hebrew only";

// What the typed text comes to: the prepared word, or the message that refuses it.
using Preparation = Expected<std::u16string, std::u16string_view>;

// The typed text without its outer blanks (U+0020 only); refused when fewer than 2 characters
// remain, or when any character but a blank lies outside alef..tav. Otherwise every blank is
// removed and every final form replaced by its regular form. Linear in the length of the text.
Preparation PrepareTargetText(std::u16string_view typed);

// The character for which PrepareTargetText refuses `typed` as not Hebrew, named so that it
// shows even when it is invisible (a direction mark, a byte-order mark): "U+200F"; empty when
// `typed` is not refused for that.
std::string NotHebrewCharacter(std::u16string_view typed);

// Reads Text1 once. On success writes the prepared word back into Text1, repaints it and gives
// the word (`Target`, its size being `TargetLen`); on refusal shows the message, leaves Text1 as
// typed and gives nothing, which ends the run.
std::optional<std::u16string> PrepareTarget(WindowOperations& window);

}  // namespace quorel
