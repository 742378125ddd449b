// SPDX-License-Identifier: GPL-3.0-or-later
#include "study/find_count.h"

#include <string>
#include <vector>

#include "scan/counting_scanner.h"
#include "text/letter_counts.h"

namespace quorel {

// Counts a word's finds over a skip range by scanning, and estimates their expected number from
// the text's letter shares. When both directions are wanted, finds at negative skips are counted
// as the reversed word at positive skips, and the expectation is doubled to match.
std::int64_t CountFinds(std::u16string_view letters, std::u16string_view word, StudySkips skips) {
  std::int64_t count = CountingScanner(letters, word).CountSkips(skips.min, skips.max);
  if (skips.both) {
    // A find at skip -s is a find of the word reversed at skip s.
    const std::u16string reversed(word.rbegin(), word.rend());
    count += CountingScanner(letters, reversed).CountSkips(skips.min, skips.max);
  }
  return count;
}

double ExpectedFinds(std::u16string_view letters, std::u16string_view word, StudySkips skips) {
  // An empty text or a word of under two letters gives 0 without looking at the skips.
  if (letters.empty() || word.size() < 2) {
    return 0;
  }
  const auto length = static_cast<std::int64_t>(letters.size());
  const auto word_letters = static_cast<std::int64_t>(word.size());
  double starts = 0;
  for (std::int64_t skip = skips.min; skip <= skips.max; ++skip) {
    const std::int64_t at_skip = StartPositions(length, word_letters, skip);
    // The sum stops at the first skip with no start position; no skip after it is added.
    if (at_skip == 0) {
      break;
    }
    starts += static_cast<double>(at_skip);
  }
  return (skips.both ? 2 : 1) * starts * LetterCounts(letters).ChanceOf(word);
}

}  // namespace quorel
