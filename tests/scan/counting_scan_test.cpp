// SPDX-License-Identifier: GPL-3.0-or-later
// The counting scan against the listing scan, skip by skip: random texts and words with few
// letters so that finds are common, forwards and backwards, with final forms folded, and words
// longer than the letters the counting scan tests by bitsets.
#include "scan/counting_scanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "random_text.h"
#include "scan/direct_scan.h"
#include "scan/directional_scanner.h"
#include "scan/scanner.h"
#include "test_letters.h"
#include "text/hebrew_letters.h"

namespace quorel {
namespace {

std::vector<ScanKernel> Kernels() {
  std::vector<ScanKernel> kernels = {ScanKernel::kPortable};
  if (BestScanKernel() != ScanKernel::kPortable) {
    kernels.push_back(BestScanKernel());
  }
  return kernels;
}

// Letters drawn from a few, the first the most common; now and then a final form or a blank.
std::u16string SkewedText(std::mt19937& random, std::size_t length, std::size_t alphabet) {
  constexpr char16_t kLetters[] = {test::kBet, test::kMem,   kAlef,    test::kGimel,
                                   kTav,       test::kDalet, u'\u05E0'};
  std::geometric_distribution<std::size_t> pick(0.45);
  std::bernoulli_distribution odd(0.04);
  return test::RandomText(length, [&] {
    if (odd(random)) {
      return random() % 2 == 0 ? test::kFinalMem : u' ';
    }
    return kLetters[std::min(pick(random), alphabet - 1)];
  });
}

// Every skip's count of `word` in `letters` from 1 to a few past the last skip with room, both
// ways, against the listing scan's finds; and the totals of a few ranges.
void ExpectSameCounts(std::u16string_view letters, std::u16string_view word) {
  const std::u16string reversed(word.rbegin(), word.rend());
  const DirectionalScanner listing(letters, word);
  const auto last = static_cast<std::int32_t>(
      word.size() > letters.size() ? 3 : (letters.size() - 1) / (word.size() - 1) + 3);
  std::vector<std::int64_t> expected_forward;
  std::vector<std::int64_t> expected_backward;
  std::vector<std::int32_t> finds;
  for (std::int32_t skip = 1; skip <= last; ++skip) {
    listing.FindsAtSkip(skip, finds);
    expected_forward.push_back(static_cast<std::int64_t>(finds.size()));
    listing.FindsAtSkip(-skip, finds);
    expected_backward.push_back(static_cast<std::int64_t>(finds.size()));
  }
  for (const ScanKernel kernel : Kernels()) {
    const CountingScanner forward(letters, word, kernel);
    const CountingScanner backward(letters, reversed, kernel);
    std::vector<std::int64_t> counts(static_cast<std::size_t>(last));
    forward.CountEachSkip(1, counts);
    ASSERT_EQ(counts, expected_forward) << "forward, word of " << word.size();
    backward.CountEachSkip(1, counts);
    ASSERT_EQ(counts, expected_backward) << "backward, word of " << word.size();
    for (const auto& [first, end] :
         {std::pair{1, last}, std::pair{2, 2}, std::pair{3, last / 2}, std::pair{last - 1, last}}) {
      std::int64_t sum = 0;
      for (std::int32_t skip = first; skip <= end; ++skip) {
        sum += expected_forward[static_cast<std::size_t>(skip - 1)];
      }
      ASSERT_EQ(forward.CountSkips(first, end), sum) << "skips " << first << ".." << end;
    }
  }
}

TEST(CountingScanner, CountsWhatTheListingScanFindsOnRandomTexts) {
  std::mt19937 random(7);
  // Lengths around the 64-bit words and 64-skip blocks, words from 2 letters to past the 16
  // tested by bitsets.
  for (const std::size_t length : {2, 3, 63, 64, 65, 130, 700, 3001}) {
    for (const std::size_t word_length : {2, 3, 4, 5, 7, 16, 17, 23}) {
      for (const std::size_t alphabet : {2, 4, 7}) {
        const std::u16string text = SkewedText(random, length, alphabet);
        // A word from the text's own letters, so that it is found.
        std::u16string word = SkewedText(random, word_length, alphabet);
        std::replace(word.begin(), word.end(), u' ', kAlef);
        SCOPED_TRACE("text of " + std::to_string(length) + " letters, alphabet " +
                     std::to_string(alphabet));
        ExpectSameCounts(text, word);
      }
    }
  }
}

TEST(CountingScanner, CountsWhatTheListingScanFindsWithFinalFormsFolded) {
  std::mt19937 random(11);
  for (const std::size_t word_length : {2, 3, 4, 6}) {
    const std::u16string text = FoldFinals(SkewedText(random, 5000, 3));
    std::u16string word = SkewedText(random, word_length, 3);
    std::replace(word.begin(), word.end(), u' ', test::kFinalMem);
    ExpectSameCounts(text, FoldFinals(word));
  }
}

TEST(CountingScanner, CountsNothingWhereNoFindCanBe) {
  const std::u16string text(100, test::kBet);
  // The anchor letter absent, a word longer than the text, skips past the last with room.
  EXPECT_EQ(CountingScanner(text, u"\u05D1\u05D2").CountSkips(1, 99), 0);
  EXPECT_EQ(CountingScanner(text, std::u16string(101, test::kBet)).CountSkips(1, 5), 0);
  EXPECT_EQ(CountingScanner(text, u"\u05D1\u05D1\u05D1").CountSkips(50, 1000), 0);
  EXPECT_EQ(CountingScanner(text, u"\u05D1\u05D1\u05D1").CountSkips(49, 49), 2);
}

}  // namespace
}  // namespace quorel
