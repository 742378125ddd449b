// SPDX-License-Identifier: GPL-3.0-or-later
// How every figure a program or the window shows is written: a plain decimal, never in
// e-notation, and a count with its noun in the singular or the plural.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace quorel {

// `value` as a plain decimal with at least `significant` significant digits, trailing zeros
// kept up to them: 1930 "1930", 19.3 "19.30", 0.0001 "0.0001000", 1.0298e-16
// "0.0000000000000001030". Whole digits are never cut, so a large value shows them all. NaN and
// the infinities read as printf writes them.
inline std::string PlainDecimal(double value, int significant = 4) {
  if (!std::isfinite(value)) {
    return std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf";
  }
  int decimals = 0;
  if (value != 0) {
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    decimals = significant - 1 - exponent;
    decimals = decimals < 0 ? 0 : decimals;
  }
  const int size = std::snprintf(nullptr, 0, "%.*f", decimals, value);
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
  text.pop_back();
  return text;
}

// "1 letter", "2 letters": `count` and its noun, singular for exactly one.
inline std::string CountOf(std::int64_t count, std::string_view singular, std::string_view plural) {
  return std::to_string(count) + " " + std::string(count == 1 ? singular : plural);
}

// The same for nouns whose plural adds an "s".
inline std::string CountOf(std::int64_t count, std::string_view singular) {
  return CountOf(count, singular, std::string(singular) + "s");
}

}  // namespace quorel
