// SPDX-License-Identifier: GPL-3.0-or-later
// How far apart a word's letters may stand in a text: the largest skip searched, a tenth of the
// text's length, for the window's text and for any other text or range of verses alike.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorel {

// The largest skip that may be asked for in a text of `length` positions, a real number: a tenth
// of the length, not cut to a whole number. The window compares its boxes with it.
constexpr double SkipLimit(std::int64_t length) {
  return static_cast<double>(length) / 10.0;
}

// The largest whole skip searched in a text of `letters` letters: SkipLimit cut to a whole
// number. A text (or range) of fewer than 10 letters has none.
constexpr std::int64_t LargestSkip(std::int64_t letters) {
  return letters / 10;
}

// Outside the window's text nothing is corrected: a skip `typed` as `name` ("MIN", "--max") must
// be a whole number `value` from `low` to LargestSkip(letters). Gives the one sentence that
// refuses it, naming the limit and where it comes from, or nothing when it is searched. `value`
// is nothing when `typed` is no whole number.
std::optional<std::string> SkipRefusal(std::string_view name, std::string_view typed,
                                       std::optional<std::int64_t> value, std::int64_t low,
                                       std::int64_t letters);

}  // namespace quorel
