// SPDX-License-Identifier: GPL-3.0-or-later
// The skip range of a run, read from the minimum and maximum skip boxes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "search/window_operations.h"
#include "support/expected.h"
#include "text/letter_text.h"
#include "text/skip_limit.h"

namespace quorel {

// The window's: 30480 is accepted, 30481 is not.
inline constexpr double SKIP_LIMIT = SkipLimit(TEXT_LENGTH);

struct SkipRange {
  std::int32_t MinSkip = 0;
  std::int32_t MaxSkip = 0;
};

// The whole number that a box's text stands for: blanks around it, an optional sign, digits and
// an optional fraction after a full stop, rounded to the nearest whole number with halves to
// even. Nothing when the text is no such number or the value lies outside 32 bits.
std::optional<std::int32_t> ConvertWholeNumber(std::u16string_view text);

// Reads Text3 and Text2 and replaces each bad value with a message, a skip above `skip_limit`
// being too big; never ends the run and never writes either box.
SkipRange ReadSkipRange(WindowOperations& window, double skip_limit = SKIP_LIMIT);

// Reads Text3 and Text2 for a text other than the window's (a range of verses, or a data file of
// any length) of `letters` letters, where nothing is corrected: each must be a whole number, with
// 1 <= MIN <= MAX <= LargestSkip(letters). Gives the one sentence of text/skip_limit.h that
// refuses the first that is not; writes no box and shows no message.
Expected<SkipRange> ReadCheckedSkipRange(WindowOperations& window, std::int64_t letters);

}  // namespace quorel
