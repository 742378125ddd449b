// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/strided_bitset.h"

namespace quorel {
namespace {

constexpr std::int64_t kWordBits = 64;
// Zero words after each class, so that a window from anywhere up to the class's end reads zeros.
constexpr std::int64_t kPadWords = 2;

}  // namespace

StridedBitset::StridedBitset(std::u16string_view letters, char16_t letter, std::int32_t step)
    : step_(step < 0 ? -std::int64_t{step} : std::int64_t{step}), backward_(step < 0) {
  const auto length = static_cast<std::int64_t>(letters.size());
  std::int64_t words = 0;
  for (std::int64_t q = 0; q < step_; ++q) {
    const std::int64_t positions = q < length ? (length - 1 - q) / step_ + 1 : 0;
    class_first_.push_back(words * kWordBits);
    class_length_.push_back(positions);
    words += (positions + kWordBits - 1) / kWordBits + kPadWords;
  }
  words_.assign(static_cast<std::size_t>(words), 0);
  for (std::int64_t q = 0; q < step_; ++q) {
    const std::int64_t positions = class_length_[static_cast<std::size_t>(q)];
    std::uint64_t* out = words_.data() + class_first_[static_cast<std::size_t>(q)] / kWordBits;
    // Bit j of a forward class is its j-th position; a backward class holds them from the last.
    for (std::int64_t j = 0; j < positions; ++j) {
      const std::int64_t bit = backward_ ? positions - 1 - j : j;
      const auto at = static_cast<std::size_t>(q + j * step_);
      out[bit / kWordBits] |= static_cast<std::uint64_t>(letters[at] == letter)
                              << (bit % kWordBits);
    }
  }
}

StridedBitset::Origin StridedBitset::OriginOf(std::int64_t position) const {
  const std::int64_t q = position % step_;
  const std::int64_t j = position / step_;  // the anchor's own place in its class
  const auto slot = static_cast<std::size_t>(q);
  const std::int64_t first = class_first_[slot];
  const std::int64_t positions = class_length_[slot];
  // Skip s is the j + s-th position of the class forward, the j - s-th backward.
  return {backward_ ? first + positions - 1 - j : first + j, first + positions};
}

}  // namespace quorel
