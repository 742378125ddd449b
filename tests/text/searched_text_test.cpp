// SPDX-License-Identifier: GPL-3.0-or-later
// The text a run searches: its letters, the positions of a range or of the whole text, and its
// verse index, read once by LoadSearchedText.
#include "text/searched_text.h"

#include <gtest/gtest.h>

#include <string>

#include "temp_dir.h"
#include "text/letter_text.h"

namespace quorel {
namespace {

using test::TempDir;

// 12 letters, alef to lamed: Genesis 1:1 at 1, Genesis 1:2 at 5, Exodus 1:1 at 9.
constexpr std::int64_t kLetters = 12;
// VerseIndexFile puts a first line in front of these rows, giving 12 letters and the 3 verses
// counted here.
constexpr char kLines[] = "Genesis 1 1 1\nGenesis 1 2 5\nExodus 1 1 9\n";

// These are bytes 0x80 to 0x8B, alef to lamed, one per position from 1 to 12.
std::string TwelveLetters() {
  std::string bytes;
  for (int i = 0; i < kLetters; ++i) {
    bytes.push_back(static_cast<char>(0x80 + i));
  }
  return bytes;
}

// The data file and its verse index share the stem "Made". An empty index argument writes no index
// at all, so that tests can load a data file with nothing beside it.
struct Folder {
  explicit Folder(const std::string& index = test::VerseIndexFile(kLines, kLetters)) {
    data_file = dir.Write("Made.DSF", TwelveLetters());
    if (!index.empty()) {
      dir.Write("Made.verses", index);
    }
  }
  TempDir dir;
  std::filesystem::path data_file;
};

// With no range named, the range covers positions 1 to 12, which is every letter of the file.
TEST(SearchedText, IsTheWholeTextWithItsVersesWhenNoRangeIsNamed) {
  const Folder folder;
  const Expected<SearchedText> searched = LoadSearchedText(folder.data_file, "");
  ASSERT_TRUE(searched) << searched.error();
  EXPECT_EQ(searched->range, (TextRange{1, kLetters}));
  EXPECT_EQ(searched->Letters(), searched->text.FileLetters());
  ASSERT_NE(searched->Verses(), nullptr);
  EXPECT_EQ(searched->Verses()->Verses().size(), 3u);
  EXPECT_TRUE(searched->text.VersesRefused().empty());
}

TEST(SearchedText, IsTheRangesLettersAtTheirPlaceInTheWholeText) {
  const Folder folder;
  const struct {
    const char* range;
    TextRange positions;
  } cases[] = {{"Genesis", {1, 8}}, {"Genesis 1:2", {5, 8}}, {"Exodus", {9, kLetters}}};
  for (const auto& c : cases) {
    const Expected<SearchedText> searched = LoadSearchedText(folder.data_file, c.range);
    ASSERT_TRUE(searched) << c.range << ": " << searched.error();
    EXPECT_EQ(searched->range, c.positions) << c.range;
    EXPECT_EQ(searched->Letters(), LettersIn(searched->text.FileLetters(), c.positions));
    EXPECT_NE(searched->Verses(), nullptr);
  }
  // A book the index lacks is a failure, and the message lists the books the index does hold, in
  // their order.
  const Expected<SearchedText> numbers = LoadSearchedText(folder.data_file, "Numbers");
  ASSERT_FALSE(numbers);
  EXPECT_EQ(numbers.error(),
            "The verse index holds no book \"Numbers\"; it holds Genesis and "
            "Exodus.");
}

TEST(SearchedText, ARangeNeedsAVerseIndexBesideTheDataFile) {
  // The empty argument means no Made.verses is written.
  const Folder folder("");
  const Expected<SearchedText> whole = LoadSearchedText(folder.data_file, "");
  ASSERT_TRUE(whole) << whole.error();
  EXPECT_EQ(whole->Verses(), nullptr);
  // A whole-text search still loads when there is no index; only naming a range needs one.
  EXPECT_TRUE(whole->text.VersesRefused().empty());  // no index is no fault

  const Expected<SearchedText> range = LoadSearchedText(folder.data_file, "Genesis");
  ASSERT_FALSE(range);
  EXPECT_EQ(range.error(), "The data file " + folder.data_file.string() +
                               " has no verse index beside it (Made.verses), so no range of its "
                               "verses can be named.");
}

// An index made for another text is left out with the sentence that says so; only a range
// needs it, and then its sentence is the failure.
TEST(SearchedText, AnIndexThatDoesNotFitIsRefusedOnlyWhereARangeNeedsIt) {
  // The index's first line claims 13 letters, but the file has 12, so the index does not match
  // this data file.
  const Folder folder(test::VerseIndexFile(kLines, kLetters + 1));
  const Expected<SearchedText> whole = LoadSearchedText(folder.data_file, "");
  ASSERT_TRUE(whole) << whole.error();
  EXPECT_EQ(whole->Verses(), nullptr);
  const std::string refused = whole->text.VersesRefused();
  EXPECT_NE(refused.find("Made.verses"), std::string::npos) << refused;

  const Expected<SearchedText> range = LoadSearchedText(folder.data_file, "Exodus");
  ASSERT_FALSE(range);
  // The range failure reuses the refusal sentence word for word.
  EXPECT_EQ(range.error(), refused);
}

TEST(SearchedText, TheWindowsTextHasItsOwnLengthAndSearchesItWhole) {
  const Folder folder;
  // In window mode the text's length is TEXT_LENGTH, not the file's 12 letters, and the range
  // spans all of it.
  const Expected<SearchedText> searched =
      LoadSearchedText(folder.data_file, "", {.length = TextLength::kWindow});
  ASSERT_TRUE(searched) << searched.error();
  EXPECT_EQ(searched->text.Length(), TEXT_LENGTH);
  EXPECT_EQ(searched->range, (TextRange{1, TEXT_LENGTH}));
  // The blanks after the file's letters are positions, not letters.
  EXPECT_EQ(searched->Letters().size(), static_cast<std::size_t>(kLetters));
  // The index still fits, because it is checked against the file's own 12 letters.
  EXPECT_NE(searched->Verses(), nullptr);
}

TEST(SearchedText, ATextWithoutLettersIsLoadedOrRefusedInTheWordsAsked) {
  TempDir dir;
  const std::filesystem::path empty = dir.Write("Empty.DSF", "");
  const Expected<SearchedText> loaded = LoadSearchedText(empty, "");
  ASSERT_TRUE(loaded) << loaded.error();
  // The range {1, 0} ends before it starts, so it is empty, and no positions are searched.
  EXPECT_EQ(loaded->range, (TextRange{1, 0}));
  EXPECT_TRUE(loaded->Letters().empty());

  // When asked to refuse, the empty text becomes a loader failure, naming the file and ending
  // "holds no letters."
  const Expected<SearchedText> refused =
      LoadSearchedText(empty, "", {.empty = EmptyText::kRefused});
  ASSERT_FALSE(refused);
  EXPECT_TRUE(refused.error().starts_with("The letter text could not be loaded: Empty.DSF"))
      << refused.error();
  EXPECT_TRUE(refused.error().ends_with(" holds no letters.")) << refused.error();

  // Refused before a range is looked for, which an empty text could not hold.
  const Expected<SearchedText> by_name =
      LoadSearchedText(empty, "Genesis", {.empty = EmptyText::kRefusedByName});
  ASSERT_FALSE(by_name);
  EXPECT_EQ(by_name.error(), empty.string() + " holds no letters");
}

TEST(SearchedText, ADataFileThatCannotBeLoadedIsTheLoadersSentence) {
  TempDir dir;
  // A missing data file fails in the loader, before the named range is looked up.
  const Expected<SearchedText> missing = LoadSearchedText(dir.path() / "Absent.DSF", "Genesis");
  ASSERT_FALSE(missing);
  EXPECT_TRUE(missing.error().starts_with("The letter text could not be loaded: Absent.DSF"))
      << missing.error();
}

}  // namespace
}  // namespace quorel
