// SPDX-License-Identifier: GPL-3.0-or-later
// The user's texts: where they are kept, and how they are listed, damaged ones included.
#include "workbench/user_texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/sha256.h"
#include "temp_dir.h"
#include "user_texts_fixture.h"

namespace quorel {
namespace {

namespace fs = std::filesystem;
using test::DataFileBytes;
using test::UserDataFolder;
using test::VerseIndexFile;

// Each case passes XDG_DATA_HOME and HOME as UserTextsFolderFor receives them, with null standing
// for an unset variable. An absolute XDG_DATA_HOME gives its own folder; an empty or relative one
// falls back to HOME/.local/share. With no absolute folder from either, the result is the one
// error sentence.
TEST(UserTextsFolderFor, FollowsTheXdgRuleAndSaysWhenThereIsNoFolder) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* folder;  // null: a failure
  };
  const Case cases[] = {
      {"/x/data", "/home/u", "/x/data/quorel/texts"},
      {nullptr, "/home/u", "/home/u/.local/share/quorel/texts"},
      {"", "/home/u", "/home/u/.local/share/quorel/texts"},
      {"relative/data", "/home/u", "/home/u/.local/share/quorel/texts"},  // ignored, as XDG says
      {nullptr, nullptr, nullptr},
      {"relative", "also-relative", nullptr},
  };
  for (const Case& c : cases) {
    const Expected<fs::path> folder = UserTextsFolderFor(c.xdg, c.home);
    if (c.folder == nullptr) {
      ASSERT_FALSE(folder);
      // The whole message is compared, so any change to its wording must be made here too.
      EXPECT_EQ(folder.error(),
                "There is no folder for your texts: neither XDG_DATA_HOME nor HOME names a "
                "folder.");
    } else {
      // The error is streamed so that a case failing where it should succeed shows the reason.
      ASSERT_TRUE(folder) << folder.error();
      EXPECT_EQ(*folder, fs::path(c.folder));
    }
  }
}

// The fixture points XDG_DATA_HOME into its scratch folder, and nothing there makes quorel/texts.
// The first assertion therefore shows that UserTextsFolder itself creates the folder.
TEST_F(UserDataFolder, TheFolderIsMadeOnFirstUseOrItsFailureIsOneSentence) {
  ASSERT_FALSE(fs::exists(Texts()));
  const Expected<fs::path> folder = UserTextsFolder();
  ASSERT_TRUE(folder) << folder.error();
  EXPECT_EQ(*folder, Texts());
  EXPECT_TRUE(fs::is_directory(Texts()));
  EXPECT_TRUE(ListUserTexts(*folder).empty());

  // A file where a folder should be.
  dir_.Write("file", "x");
  // A plain file now stands where the data folder would be, so creating file/quorel/texts beneath
  // it has to fail. TearDown restores the variable afterwards.
  setenv("XDG_DATA_HOME", (dir_.path() / "file").c_str(), 1);
  const Expected<fs::path> refused = UserTextsFolder();
  ASSERT_FALSE(refused);
  // rfind(prefix, 0) == 0 checks that the error starts with the sentence naming the folder. The
  // system's reason follows it and is not compared.
  EXPECT_EQ(refused.error().rfind("The folder for your texts, " +
                                      (dir_.path() / "file/quorel/texts").string() +
                                      ", could not be made: ",
                                  0),
            0u)
      << refused.error();
}

TEST_F(UserDataFolder, EveryTextIsListedWithItsLettersVersesAndDigestAndADamagedOneSaysWhy) {
  fs::create_directories(Texts());
  // The same 14 letters back Good, No index and Wrong index, so those texts differ only in their
  // verse index.
  const std::string letters = DataFileBytes(u"בראשיתבראאלהים");
  test::TempDir& d = dir_;
  const auto write = [&d](const std::string& name, const std::string& bytes) {
    d.Write("data/quorel/texts/" + name, bytes);
  };
  write("Good.DSF", letters);
  // An index of two verses over 14 letters, which should list as letters 14 and verses 2.
  write("Good.verses", VerseIndexFile("Genesis 1 1 1\nGenesis 1 2 7\n", 14));
  write("No index.DSF", letters);
  // One byte appended after the letters makes this data file unreadable, and its problem names
  // that byte.
  write("Bad byte.DSF", letters + "\xFF");
  write("Empty.DSF", "");
  write("Wrong index.DSF", letters);
  // This index is written for 99 letters while the data file holds 14, so the index is not used.
  write("Wrong index.verses", VerseIndexFile("Genesis 1 1 1\n", 99));
  // A .verses file with no .DSF beside it still lists as a text, carrying a problem.
  write("Lost.verses", VerseIndexFile("Genesis 1 1 1\n", 14));
  // The hidden temporary file and notes.txt must both be left out of the listing.
  write(".Good.DSF.tmp-1-0", letters);  // an import under way
  write("notes.txt", "not a text");

  const std::vector<UserText> texts = ListUserTexts(Texts());
  std::vector<std::string> names;
  for (const UserText& text : texts) {
    names.push_back(text.name);
  }
  // Names come sorted and without their suffix. Good.DSF and Good.verses together make a single
  // entry.
  ASSERT_EQ(names, (std::vector<std::string>{"Bad byte", "Empty", "Good", "Lost", "No index",
                                             "Wrong index"}));
  // The indexes used below follow this sorted order: 2 is Good, 4 is No index, 5 is Wrong index.
  const UserText& good = texts[2];
  EXPECT_EQ(good.problem, "");
  EXPECT_EQ(good.data_file, Texts() / "Good.DSF");
  EXPECT_EQ(good.letters, 14);
  EXPECT_EQ(good.verses, 2);
  EXPECT_EQ(good.sha256, Sha256Hex(letters));
  // A missing index is not damage: No index has no problem and counts 14 letters, but it has no
  // verse count.
  EXPECT_EQ(texts[4].problem, "");
  EXPECT_EQ(texts[4].letters, 14);
  EXPECT_EQ(texts[4].verses, std::nullopt);

  // Each damaged text: one sentence that says what is wrong.
  const auto says = [](const UserText& text, const std::string& words) {
    EXPECT_NE(text.problem.find(words), std::string::npos) << text.problem;
    EXPECT_EQ(text.problem.back(), '.') << text.problem;
    EXPECT_EQ(text.problem.find(". "), std::string::npos) << text.problem;
  };
  says(texts[0], "Bad byte.DSF in the folder " + Texts().string() + " holds the byte 0xFF");
  says(texts[1], "Empty.DSF in the folder " + Texts().string());
  says(texts[1], "no letters");
  // Lost's message is compared whole, word for word.
  EXPECT_EQ(texts[3].problem,
            "The verse index Lost.verses is there, but its data file Lost.DSF is not.");
  says(texts[5], "The verse index Wrong index.verses was not used");
}

}  // namespace
}  // namespace quorel
