// SPDX-License-Identifier: GPL-3.0-or-later
// Study files: what is refused names the key and its line; what is written reads back the same.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "device_nodes.h"
#include "study_file/study_file.h"
#include "temp_dir.h"

namespace quorel {
namespace {

// Each expected refusal is only the start of the message, so a case can stop before text it does
// not pin down, such as the rest of the key list or the TOML parser's own words.
TEST(StudyFile, RefusalsNameTheKeyAndItsLine) {
  struct Case {
    std::string toml;
    std::string refusal;
  };
  // Wrong types, a skips list of other than two whole numbers, and a missing kind are refused by
  // key; an empty value and a key given twice are refused as not TOML at all.
  const Case cases[] = {
      {"kind = \"count\"\nword = [\"אמת\"]\n",
       "s.toml line 2: \"word\" is not a key of a study (the keys are also_skips, both, "},
      {"kind = \"count\"\n\ncontrols = \"64\"\n",
       "s.toml line 3: \"controls\" must be a whole number"},
      {"kind = \"count\"\nskips = [1]\n", "s.toml line 2: \"skips\" must be [MIN, MAX]"},
      {"kind = \"count\"\nskips = [1, 2.5]\n", "s.toml line 2: \"skips\" must be [MIN, MAX]"},
      {"kind = \"count\"\nskips = [1, 100, 7]\n", "s.toml line 2: \"skips\" must be [MIN, MAX]"},
      {"kind = \"count\"\nskips = []\n", "s.toml line 2: \"skips\" must be [MIN, MAX]"},
      {"kind = \"count\"\nskips = 5\n", "s.toml line 2: \"skips\" must be [MIN, MAX]"},
      {"kind = \"cluster\"\nalso_skips = [2, 10, 20]\n",
       "s.toml line 2: \"also_skips\" must be [MIN, MAX]"},
      {"kind = \"count\"\nwords = [1]\n", "s.toml line 2: \"words\" must be a list of words"},
      {"kind = \"count\"\nboth = 1\n", "s.toml line 2: \"both\" must be true or false"},
      {"kind = \"count\"\ncontrol_data = \"b.DSF\"\n",
       "s.toml line 2: \"control_data\" must be a list of file names in quotes"},
      {"kind = \"count\"\ncontrol_data = [\"b.DSF\", 2]\n",
       "s.toml line 2: \"control_data\" must be a list of file names in quotes"},
      {"kind = 3\n", "s.toml line 1: \"kind\" must be a string in quotes"},
      {"words = [\"אמת\"]\n", "s.toml: the key \"kind\" is missing"},
      {"kind = \"count\"\nseed = \n", "s.toml line 2 is not TOML: "},
      {"kind = \"count\"\nkind = \"pair\"\n", "s.toml line 2 is not TOML: "},
  };
  for (const Case& c : cases) {
    const Expected<StudyKeys> keys = ParseStudyKeys(c.toml, "s.toml");
    ASSERT_FALSE(keys) << c.toml;
    // rfind from position 0 matches only at the very start of the error, which makes this a prefix
    // test.
    EXPECT_EQ(keys.error().rfind(c.refusal, 0), 0U) << keys.error();
  }
}

// A study file is looked at before it is read: a named pipe without a writer or a device that
// never ends (as /dev/zero) would hold the program forever.
TEST(StudyFile, WhatIsNoStudyFileIsRefusedBeforeItIsRead) {
  const test::TempDir dir;
  // A named pipe with no writer: opening it to read would block, which is why it must be refused
  // before that.
  ASSERT_EQ(mkfifo((dir.path() / "pipe.toml").c_str(), 0600), 0);
  std::filesystem::create_directory(dir.path() / "folder.toml");
  // The file holds "# " followed by 2 MiB of letters, one long TOML comment, so its size is the
  // only reason it can be refused.
  dir.Write("huge.toml", "# " + std::string(std::size_t{2} << 20, 'x') + "\n");
  struct Case {
    std::string name;
    std::string refusal;
  };
  std::vector<Case> cases = {
      {"pipe.toml", "it is not a regular file"},
      {"folder.toml", "it is not a regular file"},
      {"huge.toml", "it is larger than 1 MiB, and a study file is a few lines"},
  };
  // Major 1, minor 5 is the Linux number of /dev/zero; making it needs root, so without root the
  // case is left out rather than failed.
  if (test::MakeCharacterDevice(dir.path() / "zero.toml", 1, 5)) {  // only root may
    cases.push_back({"zero.toml", "it is not a regular file"});
  }
  for (const Case& c : cases) {
    const std::filesystem::path file = dir.path() / c.name;
    const Expected<StudyFile> study = ReadStudyFile(file);
    ASSERT_FALSE(study) << c.name;
    // The refusal names the full path first and then the reason after a colon.
    EXPECT_EQ(study.error(), "could not read the study file " + file.string() + ": " + c.refusal);
  }
  // A missing file gets its own reason instead of the generic one for files that are not regular.
  const Expected<StudyFile> missing = ReadStudyFile(dir.path() / "missing.toml");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), "could not read the study file " +
                                 (dir.path() / "missing.toml").string() + ": it does not exist");
}

// Writes every key with StudyFileText and reads the text back, so the written form must survive
// ParseStudyKeys unchanged.
TEST(StudyFile, WhatIsWrittenReadsBack) {
  StudyKeys keys;
  keys.kind = "pair";
  // The second word holds both a double quote and a backslash, and a file name below holds quotes,
  // so the writer's escaping is put to the test.
  keys.words = {"אמת", "a \"quoted\\\" word"};
  keys.skips = {2, 300};
  keys.both = true;
  keys.controls = 64;
  keys.seed = 3;
  keys.control_kind = "verses";
  keys.text = "../texts/Quorel.DSF";
  keys.control_data = {"../texts/leningrad.DSF", "b \"1\".DSF"};
  const Expected<StudyKeys> back = ParseStudyKeys(StudyFileText(keys), "s.toml");
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(back->kind, keys.kind);
  EXPECT_EQ(back->words, keys.words);
  EXPECT_EQ(back->skips, keys.skips);
  EXPECT_EQ(back->both, keys.both);
  EXPECT_EQ(back->controls, keys.controls);
  EXPECT_EQ(back->seed, keys.seed);
  EXPECT_EQ(back->control_kind, keys.control_kind);
  EXPECT_EQ(back->text, keys.text);
  EXPECT_EQ(back->control_data, keys.control_data);
  // fold_finals is never set here and must read back false.
  EXPECT_FALSE(back->fold_finals);
  // The parser records the line of each key, and the written text must put skips on its fourth
  // line.
  EXPECT_EQ(back->lines.at("skips"), 4);
}

}  // namespace
}  // namespace quorel
