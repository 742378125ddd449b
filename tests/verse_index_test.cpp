// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/verse_index.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using quorel::ParseVerseIndex;

// The text mixes a comment line, a CRLF ending and a blank line among its three rows. Each row
// gives book, chapter, verse and the 1-based position where that verse starts, and 100 is the
// text's letter count. So a verse runs up to the next row's position minus one, and the last verse
// runs to 100.
TEST(VerseIndex, ReadsRowsAndNamesTheVerseOfEveryPosition) {
  const quorel::Expected<quorel::VerseIndex> load = ParseVerseIndex(
      "# made by hand\nGenesis 1 1 1\r\nGenesis 1 2 29\n\nExodus 1 1 60\n", 100, "Quorel.verses");
  ASSERT_TRUE(load) << load.error();
  EXPECT_EQ(load->Verses().size(), 3u);
  // Each case sits on a boundary: 28 and 59 are the last letters before the next verses start at
  // 29 and 60, and 100 is the text's last letter.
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

// The only verse starts at 5, so positions 1..4 belong to no verse, and VerseAt gives null for
// them rather than the first verse.
TEST(VerseIndex, PositionBeforeTheFirstVerseHasNone) {
  const quorel::Expected<quorel::VerseIndex> load = ParseVerseIndex("Genesis 1 1 5\n", 10, "v");
  ASSERT_TRUE(load);
  EXPECT_EQ(load->VerseAt(4), nullptr);
}

// Every case must fail with the common prefix naming the file and also with its own reason.
// Positions must stay within 100 and strictly increase, so an equal start (5 then 5) fails as well
// as a smaller one. A zero chapter, a negative position and an oversized number all fall under the
// same "has a chapter" message.
TEST(VerseIndex, RefusesAnIndexThatDoesNotFitWithItsLine) {
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"Genesis 1 1 1\nGenesis 1 2 101\n", "line 2 puts a verse at position 101, past"},
      {"Genesis 1 1 5\nGenesis 1 2 5\n", "line 2 puts a verse at position 5, not after"},
      {"Genesis 1 1 9\nGenesis 1 2 3\n", "line 2 puts a verse at position 3, not after"},
      {"Genesis 1 1\n", "line 1 has 3 fields"},
      {"Genesis 1 x 1\n", "line 1 has a chapter, verse or position that is not"},
      {"Genesis 0 1 1\n", "line 1 has a chapter"},
      {"Genesis 1 1 -4\n", "line 1 has a chapter"},
      {"Genesis 1 1 99999999999\n", "line 1 has a chapter"},
  };
  for (const auto& c : cases) {
    const quorel::Expected<quorel::VerseIndex> load = ParseVerseIndex(c.text, 100, "Quorel.verses");
    ASSERT_FALSE(load) << c.text;
    EXPECT_NE(load.error().find("The verse index Quorel.verses was not used: "), std::string::npos)
        << load.error();
    EXPECT_NE(load.error().find(c.says), std::string::npos) << load.error();
  }
}

// A line made by VerseIndexLine and parsed back gives an equal Verse; the letter count 20000
// leaves room for position 12345.
TEST(VerseIndex, RowsWrittenAreRowsRead) {
  const quorel::Verse verse{"Numbers", 3, 14, 12345};
  const quorel::Expected<quorel::VerseIndex> load =
      ParseVerseIndex(quorel::VerseIndexLine(verse), 20000, "Quorel.verses");
  ASSERT_TRUE(load);
  ASSERT_EQ(load->Verses().size(), 1u);
  EXPECT_EQ(load->Verses().front(), verse);
}

// The cases show the index path swapping the data file's extension for .verses and keeping its
// folder. A name without an extension gets .verses added, and one already ending in .verses gets a
// second one.
TEST(VerseIndex, EachDataFileHasAnIndexOfItsOwnName) {
  struct Case {
    std::filesystem::path data_file;
    std::filesystem::path index;
  };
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
