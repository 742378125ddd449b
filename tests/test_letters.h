// SPDX-License-Identifier: GPL-3.0-or-later
// Letters the tests build their texts from, by name. Alef and tav are the engine's own
// (text/hebrew_letters.h); these are the others the tests need.
#pragma once

#include "text/hebrew_letters.h"

namespace quorel::test {

inline constexpr char16_t kBet = u'\u05D1';
inline constexpr char16_t kGimel = u'\u05D2';
inline constexpr char16_t kDalet = u'\u05D3';
inline constexpr char16_t kFinalMem = u'\u05DD';
inline constexpr char16_t kMem = u'\u05DE';

}  // namespace quorel::test
