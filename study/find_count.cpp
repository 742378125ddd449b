// SPDX-License-Identifier: GPL-3.0-or-later
#include "study/find_count.h"

#include <string>
#include <vector>

#include "scan/counting_scanner.h"

namespace quorel {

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
  if (letters.empty() || word.size() < 2) {
    return 0;
  }
  std::vector<std::int64_t> counts(0x10000, 0);
  for (const char16_t letter : letters) {
    ++counts[letter];
  }
  const auto length = static_cast<double>(letters.size());
  double chance = 1;
  for (const char16_t letter : word) {
    chance *= static_cast<double>(counts[letter]) / length;
  }
  const auto span = static_cast<std::int64_t>(word.size()) - 1;
  double starts = 0;
  for (std::int64_t skip = skips.min; skip <= skips.max; ++skip) {
    const std::int64_t at_skip = static_cast<std::int64_t>(letters.size()) - span * skip;
    if (at_skip <= 0) {
      break;
    }
    starts += static_cast<double>(at_skip);
  }
  return (skips.both ? 2 : 1) * starts * chance;
}

}  // namespace quorel
