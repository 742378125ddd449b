// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/verse_index.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace {

using quorel::ParseVerseIndex;
using quorel::test::VerseIndexFile;

TEST(VerseIndex, ReadsRowsAndNamesTheVerseOfEveryPosition) {
  // The comment line, the CRLF ending and the blank line must all be skipped, leaving three
  // verses. Each verse runs to the position before the next one, so Genesis 1:1 covers 1 to 28,
  // Genesis 1:2 covers 29 to 59, and Exodus 1:1 covers 60 to 100.
  const quorel::Expected<quorel::VerseIndex> load = ParseVerseIndex(
      VerseIndexFile("# made by hand\nGenesis 1 1 1\r\nGenesis 1 2 29\n\nExodus 1 1 60\n", 100),
      100, "Quorel.verses");
  ASSERT_TRUE(load) << load.error();
  EXPECT_EQ(load->Verses().size(), 3u);
  const struct {
    std::int32_t position;
    const char* reference;
  } cases[] = {{1, "Genesis 1:1"},  {28, "Genesis 1:1"}, {29, "Genesis 1:2"},
               {59, "Genesis 1:2"}, {60, "Exodus 1:1"},  {100, "Exodus 1:1"}};
  for (const auto& c : cases) {
    const quorel::Verse* verse = load->VerseAt(c.position);
    ASSERT_NE(verse, nullptr) << c.position;
    EXPECT_EQ(quorel::VerseReference(*verse), c.reference) << c.position;
  }
}

TEST(VerseIndex, PositionBeforeTheFirstVerseHasNone) {
  const quorel::Expected<quorel::VerseIndex> load =
      ParseVerseIndex(VerseIndexFile("Genesis 1 1 5\n", 10), 10, "v");
  ASSERT_TRUE(load);
  // Positions 1 to 4 come before the first verse at 5, so they belong to no verse.
  EXPECT_EQ(load->VerseAt(4), nullptr);
}

// The last letter is a place a verse may start; one letter further is not.
TEST(VerseIndex, AVerseMayStartOnTheTextsLastLetter) {
  const quorel::Expected<quorel::VerseIndex> load =
      ParseVerseIndex(VerseIndexFile("Genesis 1 1 1\nGenesis 1 2 100\n", 100), 100, "v");
  ASSERT_TRUE(load) << load.error();
  ASSERT_NE(load->VerseAt(100), nullptr);
  EXPECT_EQ(quorel::VerseReference(*load->VerseAt(100)), "Genesis 1:2");
  EXPECT_EQ(quorel::VerseReference(*load->VerseAt(99)), "Genesis 1:1");
  // A one-letter text with a verse at position 1 is the smallest index that fits.
  const quorel::Expected<quorel::VerseIndex> one =
      ParseVerseIndex(VerseIndexFile("Genesis 1 1 1\n", 1), 1, "v");
  ASSERT_TRUE(one) << one.error();
  // Position 101 is past the text's 100 letters, so the whole index is refused, not just that row.
  EXPECT_FALSE(ParseVerseIndex(VerseIndexFile("Genesis 1 1 1\nGenesis 1 2 101\n", 100), 100, "v"));
}

TEST(VerseIndex, RefusesAnIndexThatDoesNotFitWithItsLine) {
  // Line 1 is the index's own first line.
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"Genesis 1 1 1\nGenesis 1 2 101\n", "line 3 puts a verse at position 101, past"},
      {"Genesis 1 1 5\nGenesis 1 2 5\n", "line 3 puts a verse at position 5, not after"},
      {"Genesis 1 1 9\nGenesis 1 2 3\n", "line 3 puts a verse at position 3, not after"},
      {"Genesis 1 1\n", "line 2 has 3 fields"},
      {"Genesis 1 x 1\n", "line 2 has the verse \"x\", which is not a whole number of 1 or more"},
      {"Genesis 0 1 1\n", "line 2 has the chapter \"0\", which is not a whole number of 1 or more"},
      {"Genesis 1 1 -4\n", "line 2 has the position \"-4\", which is not a whole number of 1"},
      // A number too large is named as such, not as no whole number.
      {"Genesis 1 1 99999999999\n",
       "line 2 has the position 99999999999, larger than the largest, 2147483647"},
      {"Genesis 99999999999 1 1\n", "line 2 has the chapter 99999999999, larger than"},
  };
  // Each text gets the correct first line for 100 letters, so the only fault is the one in its
  // row.
  for (const auto& c : cases) {
    const quorel::Expected<quorel::VerseIndex> load =
        ParseVerseIndex(VerseIndexFile(c.text, 100), 100, "Quorel.verses");
    ASSERT_FALSE(load) << c.text;
    EXPECT_NE(load.error().find("The verse index Quorel.verses was not used: "), std::string::npos)
        << load.error();
    EXPECT_NE(load.error().find(c.says), std::string::npos) << load.error();
  }
}

// VerseIndexFileText writes a single verse for a text of 20000 letters, and parsing it must give
// back the same book, chapter, verse and position.
TEST(VerseIndex, RowsWrittenAreRowsRead) {
  const quorel::Verse verse{"Numbers", 3, 14, 12345};
  const quorel::Expected<quorel::VerseIndex> load =
      ParseVerseIndex(quorel::VerseIndexFileText({verse}, 20000), 20000, "Quorel.verses");
  ASSERT_TRUE(load);
  ASSERT_EQ(load->Verses().size(), 1u);
  EXPECT_EQ(load->Verses().front(), verse);
}

// An index tells whether it belongs to the data file and is whole: one cut short, made for
// another text, empty or from before the first line was written is refused in one sentence that
// says how to remake it.
TEST(VerseIndex, RefusesAnIndexCutShortOrOfAnotherTextOrWithoutItsFirstLine) {
  const std::vector<quorel::Verse> verses = {
      {"Genesis", 1, 1, 1}, {"Genesis", 1, 2, 40}, {"Exodus", 1, 1, 70}};
  // The first line counts 3 verses and 100 letters, which the cases below break one at a time.
  const std::string whole = quorel::VerseIndexFileText(verses, 100);
  EXPECT_EQ(whole.substr(0, whole.find('\n') + 1),
            "#quorel-verse-index letters=100 verses=3\n");  // the format others read
  ASSERT_TRUE(ParseVerseIndex(whole, 100, "v"));
  const std::string remake =
      "; remake it with quorel-mkdsf from the text with references, which writes the data file "
      "and its index together.";
  const struct {
    std::string text;
    std::int32_t letters;
    std::string says;
  } cases[] = {
      {whole.substr(0, whole.rfind("Exodus")), 100,
       "it holds 2 verses where its first line says 3 verses, so it is cut short or damaged"},
      {whole.substr(0, whole.find('\n') + 1), 100,
       "it holds 0 verses where its first line says 3 verses"},
      {whole, 101, "it was made for a data file of 100 letters, not for this one of 101 letters"},
      {"", 100, "it is empty"},
      {"Genesis 1 1 1\nGenesis 1 2 40\n", 100,
       "its first line does not give the data file's length and the number of verses"},
      {"#quorel-verse-index letters=100\nGenesis 1 1 1\n", 100, "its first line does not give"},
      // A first line of the right shape with a number too large is named by that number.
      {"#quorel-verse-index letters=99999999999 verses=1\nGenesis 1 1 1\n", 100,
       "line 1 has the letters 99999999999, larger than the largest, 2147483647"},
      {"#quorel-verse-index letters=100 verses=0x1\nGenesis 1 1 1\n", 100,
       "line 1 has the verses \"0x1\", which is not a whole number of 1 or more"},
  };
  for (const auto& c : cases) {
    const quorel::Expected<quorel::VerseIndex> load = ParseVerseIndex(c.text, c.letters, "v");
    ASSERT_FALSE(load) << c.text;
    // The comparison through rfind at 0 is a prefix check, and the message's tail must be the
    // whole remake sentence.
    EXPECT_EQ(load.error().rfind("The verse index v was not used: " + c.says, 0), 0u)
        << load.error();
    EXPECT_EQ(load.error().substr(load.error().size() - remake.size()), remake) << load.error();
  }
}

TEST(VerseIndex, EachDataFileHasAnIndexOfItsOwnName) {
  struct Case {
    std::filesystem::path data_file;
    std::filesystem::path index;
  };
  // The data file's extension is swapped for ".verses", or ".verses" is added when there is none.
  // A data file already ending in ".verses" gets a second one, so its index never has the data
  // file's own path.
  const Case cases[] = {
      {"Quorel.DSF", quorel::kVerseIndexFileName}, {"texts/Quorel.DSF", "texts/Quorel.verses"},
      {"/tmp/genesis.dsf", "/tmp/genesis.verses"}, {"Quorel", "Quorel.verses"},
      {"odd.verses", "odd.verses.verses"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(quorel::VerseIndexPathFor(c.data_file), c.index) << c.data_file;
  }
}

}  // namespace
