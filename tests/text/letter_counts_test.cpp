// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/letter_counts.h"

#include <gtest/gtest.h>

#include <string>

namespace quorel {
namespace {

// alef twice, kaf and final kaf once each, a blank: five characters.
const std::u16string kLetters = u"\u05D0\u05DB\u05D0\u05DA ";

// Alef is two of the five characters, so its count is 2, and final kaf is one in five, so its
// share is 1 / 5 = 0.2. The blank is not a letter, but it still counts toward the length.
TEST(LetterCounts, SharesAreCountsOverTheLengthWithFinalFormsFoldedOnlyWhenAsked) {
  const LetterCounts as_written(kLetters);
  EXPECT_EQ(as_written.Length(), 5);
  EXPECT_EQ(as_written.CountOf(u'\u05D0'), 2);
  EXPECT_EQ(as_written.CountOf(u'\u05DB'), 1);
  EXPECT_DOUBLE_EQ(as_written.ShareOf(u'\u05DA'), 0.2);

  // Folding puts kaf and final kaf under one count, 1 + 1 = 2, whichever form is asked for. The
  // length stays at all five characters.
  const LetterCounts folded(kLetters, FinalForms::kFolded);
  EXPECT_EQ(folded.CountOf(u'\u05DB'), 2);
  EXPECT_EQ(folded.CountOf(u'\u05DA'), 2) << "a final form is looked up as its regular letter";
  EXPECT_EQ(folded.Length(), 5);
}

TEST(LetterCounts, TheChanceOfAWordIsTheProductOfItsLettersSharesInItsOrder) {
  const LetterCounts counts(kLetters);
  // Alef's share is 2 / 5 = 0.4 and kaf's is 1 / 5 = 0.2.
  EXPECT_DOUBLE_EQ(counts.ChanceOf(u"\u05D0\u05DB"), 0.4 * 0.2);
  EXPECT_EQ(counts.ChanceOf(u"\u05D0\u05D1"), 0) << "bet is not in the text";
  EXPECT_EQ(LetterCounts(u"").ChanceOf(u"\u05D0\u05D0"), 0) << "an empty text";
  EXPECT_EQ(LetterCounts().CountOf(u'\u05D0'), 0);
}

// A word of 3 letters at skip 7 reaches 2 × 7 = 14 positions past its start, which leaves 1000 −
// 14 starts, whatever the direction. At skip 500 it reaches 1000, past position 1000, so there are
// none. At skip 499 it reaches 998, so only starts 1 and 2 fit. The last case reaches far beyond
// the text and must give 0, not a negative count.
TEST(LetterCounts, StartPositionsFitTheWholeWordInEitherDirection) {
  EXPECT_EQ(StartPositions(1000, 3, 7), 1000 - 14);
  EXPECT_EQ(StartPositions(1000, 3, -7), 1000 - 14);
  EXPECT_EQ(StartPositions(1000, 3, 500), 0);
  EXPECT_EQ(StartPositions(1000, 3, 499), 2);
  EXPECT_EQ(StartPositions(100'000'000, 300, -10'000'000), 0);
}

}  // namespace
}  // namespace quorel
