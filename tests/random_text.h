// SPDX-License-Identifier: GPL-3.0-or-later
// Random letter texts for the tests, from one maker: a test says only what its text needs (how
// long, how many letters, which stream, and where it matters a skewed draw).
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace quorel::test {

// The 22 letters of the alef-bet in order, final forms apart.
inline constexpr std::u16string_view kAlefBet = u"אבגדהוזחטיכלמנסעפצקרשת";

// `length` letters, each the one `draw()` gives: a skewed draw, another alphabet or another
// generator is a draw of the test's own.
template <class Draw>
std::u16string RandomText(std::size_t length, Draw draw) {
  std::u16string text(length, u' ');
  for (char16_t& c : text) {
    c = draw();
  }
  return text;
}

// `length` letters drawn evenly from the first `letters` letters of the alef-bet, alef first,
// with `random`, so that several texts can come from one stream.
inline std::u16string RandomText(std::size_t length, std::size_t letters, std::mt19937& random) {
  return RandomText(length, [&] { return kAlefBet[random() % letters]; });
}

// The same from a stream of its own: the same text for the same seed.
inline std::u16string RandomText(std::size_t length, std::size_t letters, std::uint32_t seed) {
  std::mt19937 random(seed);
  return RandomText(length, letters, random);
}

}  // namespace quorel::test
