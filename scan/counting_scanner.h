// SPDX-License-Identifier: GPL-3.0-or-later
// The scan for studies that need only how many finds a word has: the same finds as Scanner, never
// listed. From each position of the target's rarest letter (the anchor), one 64-bit window of a
// strided bitset (strided_bitset.h) for each other letter tells at which of 64 skips that letter
// stands in place; their AND holds the finds of those 64 skips, and its population count is their
// number. No find is made and no letter is compared one by one, except the letters of a long
// target past the first kStridedLetters.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "scan/scan_kernel.h"
#include "scan/strided_bitset.h"

namespace quorel {

// Target letters tested by bitsets; each costs a bit a letter of the text.
inline constexpr std::int32_t kStridedLetters = 16;

class CountingScanner {
 public:
  // Prepares the count of `target` (2 or more letters) in `letters`. Both must outlive the
  // scanner. `kernel` as for Scanner.
  CountingScanner(std::u16string_view letters, std::u16string_view target,
                  ScanKernel kernel = BestScanKernel());
  CountingScanner(const CountingScanner&) = delete;
  CountingScanner& operator=(const CountingScanner&) = delete;

  // The finds at every skip from `first` to `last` (first at least 1), in all.
  std::int64_t CountSkips(std::int32_t first, std::int32_t last) const;

  // counts[k] = the finds at skip first + k, for every k of `counts` (first at least 1).
  void CountEachSkip(std::int32_t first, std::span<std::int64_t> counts) const;

  // What one count works on (counting_scanner.cpp).
  struct Block;

 private:
  template <bool kEachSkip>
  std::int64_t CountRange(std::int32_t first, std::int32_t last,
                          std::span<std::int64_t> counts) const;

  std::u16string_view letters_;
  std::u16string_view target_;
  ScanKernel kernel_;
  std::int32_t last_skip_ = 0;  // the largest skip with a start position; 0: no find at all
  std::int32_t anchor_ = 0;     // target index of the anchor letter
  std::vector<std::int32_t> positions_;  // 0-based positions of the anchor letter, increasing
  std::vector<StridedBitset> strided_;   // one for every other target index below kStridedLetters
};

}  // namespace quorel
