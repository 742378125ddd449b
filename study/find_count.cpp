// SPDX-License-Identifier: GPL-3.0-or-later
#include "study/find_count.h"

#include <vector>

#include "scan/directional_scanner.h"
#include "scan/scanner.h"
#include "text/letter_counts.h"

namespace quorel {

std::int64_t CountFinds(std::u16string_view letters, std::u16string_view word, StudySkips skips) {
  std::vector<std::int32_t> finds;
  std::int64_t count = 0;
  if (!skips.both) {
    const Scanner scanner(letters, word);
    for (std::int32_t skip = skips.min; skip <= skips.max; ++skip) {
      scanner.FindsAtSkip(skip, finds);
      count += static_cast<std::int64_t>(finds.size());
    }
    return count;
  }
  const DirectionalScanner scanner(letters, word);
  for (std::int32_t skip = skips.min; skip <= skips.max; ++skip) {
    scanner.FindsAtSkip(skip, finds);
    count += static_cast<std::int64_t>(finds.size());
    scanner.FindsAtSkip(-skip, finds);
    count += static_cast<std::int64_t>(finds.size());
  }
  return count;
}

double ExpectedFinds(std::u16string_view letters, std::u16string_view word, StudySkips skips) {
  if (letters.empty() || word.size() < 2) {
    return 0;
  }
  const auto length = static_cast<std::int64_t>(letters.size());
  const auto word_letters = static_cast<std::int64_t>(word.size());
  double starts = 0;
  for (std::int64_t skip = skips.min; skip <= skips.max; ++skip) {
    const std::int64_t at_skip = StartPositions(length, word_letters, skip);
    if (at_skip == 0) {
      break;
    }
    starts += static_cast<double>(at_skip);
  }
  return (skips.both ? 2 : 1) * starts * LetterCounts(letters).ChanceOf(word);
}

}  // namespace quorel
