// SPDX-License-Identifier: GPL-3.0-or-later
// A difference as a reader sees it: positions, letters and verses on both sides, and the totals
// book by book.
#include "align/difference_sides.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "align/alignment.h"

namespace quorel::test {
namespace {

// Two books of two verses each, five letters a verse; B adds a letter at the end of Genesis 1:2,
// leaves out the first letter of Exodus 1:1 and changes a letter in Exodus 1:2.
const std::u16string kA =
    u"abcde"
    u"fghij"
    u"klmno"
    u"pqrst";
const std::u16string kB =
    u"abcde"
    u"fghijX"
    u"lmno"
    u"pqYst";

VerseIndex IndexOf(std::vector<std::int32_t> starts) {
  const char* books[] = {"Genesis", "Genesis", "Exodus", "Exodus"};
  std::vector<Verse> verses;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    verses.push_back(Verse{books[i], 1, static_cast<std::int32_t>(i % 2 + 1), starts[i]});
  }
  return VerseIndex(std::move(verses));
}

TEST(DifferenceSides, GiveEachSidesLettersAndVerseAndCountBookByBook) {
  const VerseIndex index_a = IndexOf({1, 6, 11, 16});
  const VerseIndex index_b = IndexOf({1, 6, 12, 16});
  const AlignedText a{kA, &index_a};
  const AlignedText b{kB, &index_b};
  const Expected<Alignment> alignment = Alignment::Of(kA, kB);
  ASSERT_TRUE(alignment.has_value());
  const std::vector<Difference>& differences = alignment->Differences();
  ASSERT_EQ(differences.size(), 2u);

  const DifferenceSides first = SidesOf(differences[0], a, b);
  EXPECT_EQ(first.a.letters, u"k");
  EXPECT_EQ(first.b.letters, u"X");
  ASSERT_NE(first.a.verse, nullptr);
  EXPECT_EQ(VerseReference(*first.a.verse), "Exodus 1:1");
  EXPECT_EQ(VerseReference(*first.b.verse), "Genesis 1:2");  // B's index starts Exodus later

  const DifferenceSides second = SidesOf(differences[1], a, b);
  EXPECT_EQ(second.a.position, 18);
  EXPECT_EQ(second.a.letters, u"r");
  EXPECT_EQ(second.b.position, 18);
  EXPECT_EQ(second.b.letters, u"Y");
  EXPECT_EQ(VerseReference(*second.b.verse), "Exodus 1:2");

  const std::vector<BookTotals> books = TotalsByBook(differences, a, b);
  ASSERT_EQ(books.size(), 1u);
  EXPECT_EQ(books[0].book, "Exodus");
  EXPECT_EQ(books[0].totals, (DifferenceTotals{0, 0, 2}));
}

TEST(DifferenceSides, NameTheVerseBeforeTheGapOfASideWithNoLetters) {
  const std::u16string b =
      u"abcde"
      u"fghijXY"
      u"klmno"
      u"pqrs";  // two added, one left out
  const VerseIndex index_a = IndexOf({1, 6, 11, 16});
  const VerseIndex index_b = IndexOf({1, 6, 13, 18});
  const Expected<Alignment> alignment = Alignment::Of(kA, b);
  ASSERT_TRUE(alignment.has_value());
  ASSERT_EQ(alignment->Differences().size(), 2u);
  const AlignedText side_a{kA, &index_a};
  const AlignedText side_b{b, &index_b};
  const DifferenceSides added = SidesOf(alignment->Differences()[0], side_a, side_b);
  EXPECT_EQ(added.a.position, 11);
  EXPECT_EQ(added.a.letters, u"");
  EXPECT_EQ(VerseReference(*added.a.verse), "Genesis 1:2");  // the letter before the gap
  EXPECT_EQ(VerseReference(*added.b.verse), "Genesis 1:2");
  const DifferenceSides left_out = SidesOf(alignment->Differences()[1], side_a, side_b);
  EXPECT_EQ(left_out.b.position, 22);  // one past the end of B
  EXPECT_EQ(VerseReference(*left_out.b.verse), "Exodus 1:2");

  const std::vector<BookTotals> books = TotalsByBook(alignment->Differences(), side_a, side_b);
  ASSERT_EQ(books.size(), 2u);
  EXPECT_EQ(books[0].book, "Genesis");
  EXPECT_EQ(books[0].totals, (DifferenceTotals{0, 2, 0}));
  EXPECT_EQ(books[1].book, "Exodus");
  EXPECT_EQ(books[1].totals, (DifferenceTotals{1, 0, 0}));
}

}  // namespace
}  // namespace quorel::test
