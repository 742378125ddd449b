// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/counting_scanner.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>

#include "scan/letter_bitset.h"
#include "scan/scan_plan.h"
#include "scan/simd_target.h"

namespace quorel {

struct CountingScanner::Block {
  std::u16string_view letters;
  std::u16string_view target;
  std::int64_t before = 0;  // target letters before the anchor
  std::int64_t after = 0;   // target letters after it
  std::span<const std::int32_t> positions;
  std::span<const StridedBitset> strided;
  std::int64_t compared_from = 0;  // target letters from here on are compared one by one
  std::int64_t first_skip = 1;
  std::int64_t last_skip = 1;
  // One word for each 64 skips from first_skip: the skips of one anchor position that pass.
  std::span<std::uint64_t> passing;
};

namespace {

using Block = CountingScanner::Block;

std::uint64_t LowBits(std::int64_t count) {
  return count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
}

// The largest skip of the block's range at which a start for anchor position p lies within the
// text.
std::int64_t LastSkipWithRoom(const Block& block, std::int64_t p) {
  const auto length = static_cast<std::int64_t>(block.letters.size());
  std::int64_t last = block.last_skip;
  if (block.before > 0) {
    last = std::min(last, p / block.before);
  }
  if (block.after > 0) {
    last = std::min(last, (length - 1 - p) / block.after);
  }
  return last;
}

// Clears the skips of `skips` (from `first_skip` on) at which a target letter past the strided
// ones differs.
std::uint64_t CompareRest(const Block& block, std::int64_t p, std::int64_t first_skip,
                          std::uint64_t skips) {
  const auto target_length = static_cast<std::int64_t>(block.target.size());
  for (std::uint64_t left = skips; left != 0; left &= left - 1) {
    const int bit = std::countr_zero(left);
    const std::int64_t skip = first_skip + bit;
    const std::int64_t start = p - block.before * skip;
    for (std::int64_t index = block.compared_from; index < target_length; ++index) {
      if (block.letters[static_cast<std::size_t>(start + index * skip)] !=
          block.target[static_cast<std::size_t>(index)]) {
        skips &= ~(std::uint64_t{1} << bit);
        break;
      }
    }
  }
  return skips;
}

// Position by position, the skips that pass every strided letter: each letter's windows for
// successive blocks of 64 skips are successive words of its class, so each letter is one pass of
// shifts and ANDs over `passing`, which the compiler turns into vector code.
// With kEachSkip the finds are also added skip by skip to counts[skip - first_skip].
template <bool kEachSkip>
[[gnu::always_inline]] inline std::int64_t CountAll(const Block& block, std::int64_t* counts) {
  const auto length = static_cast<std::int64_t>(block.letters.size());
  const std::int64_t first = block.first_skip;
  // Only positions with room for the target at the first skip can have a find.
  const auto begin =
      std::lower_bound(block.positions.begin(), block.positions.end(), block.before * first);
  const auto end = std::upper_bound(begin, block.positions.end(), length - 1 - block.after * first);
  const bool compares = block.compared_from < static_cast<std::int64_t>(block.target.size());
  std::uint64_t* const passing = block.passing.data();
  std::int64_t total = 0;
  for (auto at = begin; at != end; ++at) {
    const std::int64_t p = *at;
    const std::int64_t last = LastSkipWithRoom(block, p);
    if (last < first) {
      continue;
    }
    // Every letter stands within the text at every skip up to `last`, so no window starts past
    // its class; bits past `last` are cleared below.
    const std::int64_t words = (last - first) / 64 + 1;
    std::fill(passing, passing + words, ~std::uint64_t{0});
    for (const StridedBitset& bitset : block.strided) {
      const std::int64_t bit = bitset.OriginOf(p).bit + first;
      const std::uint64_t* source = bitset.Words() + (bit >> 6);
      const int shift = static_cast<int>(bit & 63);
      for (std::int64_t w = 0; w < words; ++w) {
        passing[w] &= (source[w] >> shift) | ((source[w + 1] << 1) << (63 - shift));
      }
    }
    passing[words - 1] &= LowBits(last - first - 64 * (words - 1) + 1);
    for (std::int64_t w = 0; w < words; ++w) {
      std::uint64_t skips = passing[w];
      if (compares && skips != 0) {
        skips = CompareRest(block, p, first + 64 * w, skips);
      }
      if constexpr (kEachSkip) {
        for (std::uint64_t left = skips; left != 0; left &= left - 1) {
          ++counts[64 * w + std::countr_zero(left)];
        }
      }
      total += std::popcount(skips);
    }
  }
  return total;
}

template <bool kEachSkip>
std::int64_t CountPortable(const Block& block, std::int64_t* counts) {
  return CountAll<kEachSkip>(block, counts);
}

#if QUOREL_HAS_AVX2_PATH
// The same code in AVX2 vectors, with the processor's population count instruction.
template <bool kEachSkip>
QUOREL_TARGET_AVX2 std::int64_t CountAvx2(const Block& block, std::int64_t* counts) {
  return CountAll<kEachSkip>(block, counts);
}
#endif

std::int32_t LastSkipOfText(std::int64_t length, std::int64_t target_length) {
  if (target_length < 2 || target_length > length) {
    return 0;
  }
  return static_cast<std::int32_t>(std::min<std::int64_t>(
      (length - 1) / (target_length - 1), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

CountingScanner::CountingScanner(std::u16string_view letters, std::u16string_view target,
                                 ScanKernel kernel)
    : letters_(letters),
      target_(target),
      kernel_(kernel == ScanKernel::kAvx2 ? BestScanKernel() : ScanKernel::kPortable),
      last_skip_(LastSkipOfText(static_cast<std::int64_t>(letters.size()),
                                static_cast<std::int64_t>(target.size()))) {
  if (last_skip_ == 0) {
    return;
  }
  const auto strided_end = std::min(static_cast<std::int32_t>(target.size()), kStridedLetters);
  anchor_ = RarestLetterIndex(letters, target.substr(0, static_cast<std::size_t>(strided_end)));
  const LetterBitset::Request request{target[static_cast<std::size_t>(anchor_)],
                                      BitOrder::kForward};
  positions_ = LetterBitset::Build(letters, std::span(&request, 1), kernel_)[0].SetBits(kernel_);
  if (positions_.empty()) {
    last_skip_ = 0;
    return;
  }
  for (std::int32_t index = 0; index < strided_end; ++index) {
    if (index != anchor_) {
      strided_.emplace_back(letters, target[static_cast<std::size_t>(index)], index - anchor_);
    }
  }
}

template <bool kEachSkip>
std::int64_t CountingScanner::CountRange(std::int32_t first, std::int32_t last,
                                         std::span<std::int64_t> counts) const {
  const std::int64_t from = std::max(first, 1);
  const std::int64_t to = std::min(last, last_skip_);
  if (from > to) {
    return 0;
  }
  std::vector<std::uint64_t> passing(static_cast<std::size_t>((to - from) / 64 + 1));
  const Block block{
      letters_,
      target_,
      anchor_,
      static_cast<std::int64_t>(target_.size()) - 1 - anchor_,
      positions_,
      strided_,
      std::min<std::int64_t>(static_cast<std::int64_t>(target_.size()), kStridedLetters),
      from,
      to,
      passing};
  std::int64_t* const skip_counts = kEachSkip ? counts.data() + (from - first) : nullptr;
#if QUOREL_HAS_AVX2_PATH
  if (kernel_ == ScanKernel::kAvx2) {
    return CountAvx2<kEachSkip>(block, skip_counts);
  }
#endif
  return CountPortable<kEachSkip>(block, skip_counts);
}

std::int64_t CountingScanner::CountSkips(std::int32_t first, std::int32_t last) const {
  return CountRange<false>(first, last, {});
}

void CountingScanner::CountEachSkip(std::int32_t first, std::span<std::int64_t> counts) const {
  std::fill(counts.begin(), counts.end(), 0);
  if (counts.empty()) {
    return;
  }
  const std::int64_t last = std::int64_t{first} + static_cast<std::int64_t>(counts.size()) - 1;
  CountRange<true>(first,
                   static_cast<std::int32_t>(
                       std::min<std::int64_t>(last, std::numeric_limits<std::int32_t>::max())),
                   counts);
}

}  // namespace quorel
