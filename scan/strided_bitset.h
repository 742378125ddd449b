// SPDX-License-Identifier: GPL-3.0-or-later
// Where one letter stands at a fixed distance from an anchor position, for 64 skips at once. For a
// letter `step` places after the anchor in the target (negative: before it), a find at skip s
// with the anchor at p has that letter at p + step * s. Positions with the same remainder modulo
// |step| form a class, and within its class the position p + step * s moves one place for each
// skip: stored class by class, one bit a position, the 64 skips of a block are 64 bits in a row.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace quorel {

class StridedBitset {
 public:
  // Where the bits of one anchor position start, and where its class ends.
  struct Origin {
    std::int64_t bit = 0;  // the bit of skip 0: bit + s tells whether the letter is in place at s
    std::int64_t end = 0;  // the first bit past the class: every bit from here on reads 0
  };

  // The bitset of `letter` in `letters` at distance `step` (not 0) from the anchor.
  StridedBitset(std::u16string_view letters, char16_t letter, std::int32_t step);

  // The origin of 0-based anchor position `position` of the text.
  Origin OriginOf(std::int64_t position) const;

  // The bits, 64 to a word from bit 0 of word 0. Each class is followed by two zero words, so
  // that 64 bits read from any bit up to the class's end stay within it and its zeros.
  const std::uint64_t* Words() const { return words_.data(); }

 private:
  std::int64_t step_;                       // |step|
  bool backward_;                           // step < 0: each class is stored from its end
  std::vector<std::int64_t> class_first_;   // bit where class q starts, a multiple of 64
  std::vector<std::int64_t> class_length_;  // positions in class q
  std::vector<std::uint64_t> words_;
};

}  // namespace quorel
