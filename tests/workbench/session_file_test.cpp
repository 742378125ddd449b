// SPDX-License-Identifier: GPL-3.0-or-later
// File > Save and File > Open: a question saved reads back the same, is the study file that
// quorel-study --write-study writes for it, runs under `quorel-study run` as the command it
// stands for, and a file that is no question of the workbench is refused in one sentence.
#include "workbench/session_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../device_nodes.h"
#include "../program_runner.h"
#include "../temp_dir.h"
#include "workbench_texts.h"

namespace quorel {
namespace {

// Reads a file whole in binary mode for exact comparison of study files.
std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A question and the quorel-study command that studies the same.
struct Session {
  // Used both in SCOPED_TRACE and as the stem of the NAME.toml file that is saved.
  const char* name;
  WorkbenchQuestion question;
  // The tests append --data and the text's path after these words.
  std::vector<std::string> command;  // without --data
};

// One question of each kind with its quorel-study command. Count and cluster give the key word's
// skips as the positional MIN MAX, while pair gives them as --min and --max. Cluster's other skips
// become --also-min and --also-max, and each word after the first becomes an --also. The pair
// question sets both_directions although its command has no --both, and its other skips equal its
// own.
std::vector<Session> Sessions(const std::filesystem::path& text) {
  WorkbenchQuestion count;
  count.text = text;
  count.range = "Genesis 2";
  count.words = {"אבג"};
  count.min_skip = 2;
  count.max_skip = 9;
  count.both_directions = true;
  count.fold_finals = true;

  WorkbenchQuestion pair;  // a pair is read both ways, both words at the key word's skips
  pair.text = text;
  pair.words = {"אבג", "דהו"};
  pair.min_skip = 1;
  pair.max_skip = 12;
  pair.min_other_skip = 1;
  pair.max_other_skip = 12;
  pair.both_directions = true;

  WorkbenchQuestion cluster;
  cluster.text = text;
  cluster.range = "Exodus";
  cluster.words = {"אבג", "דהו", "באו"};
  cluster.min_skip = 1;
  cluster.max_skip = 10;
  cluster.min_other_skip = 2;
  cluster.max_other_skip = 20;

  return {
      {"count", count, {"count", "--both", "--fold-finals", "--in", "Genesis 2", "אבג", "2", "9"}},
      {"pair", pair, {"pair", "אבג", "דהו", "--min", "1", "--max", "12"}},
      {"cluster",
       cluster,
       {"cluster", "--in", "Exodus", "--also", "דהו", "--also", "באו", "--also-min", "2",
        "--also-max", "20", "אבג", "1", "10"}},
  };
}

// Text paths are compared after lexically_normal, so spellings that differ only in "." parts or
// doubled separators count as the same. Every other field must match exactly.
void ExpectSameQuestion(const WorkbenchQuestion& back, const WorkbenchQuestion& saved) {
  EXPECT_EQ(back.text.lexically_normal(), saved.text.lexically_normal());
  EXPECT_EQ(back.range, saved.range);
  EXPECT_EQ(back.words, saved.words);
  EXPECT_EQ(back.min_skip, saved.min_skip);
  EXPECT_EQ(back.max_skip, saved.max_skip);
  EXPECT_EQ(back.min_other_skip, saved.min_other_skip);
  EXPECT_EQ(back.max_other_skip, saved.max_other_skip);
  EXPECT_EQ(back.both_directions, saved.both_directions);
  EXPECT_EQ(back.fold_finals, saved.fold_finals);
}

class SessionFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every test needs a real data file, because OpenQuestion and quorel-study both read the text
    // the question names.
    text_ = test::MakeVerseText(dir_.path());
    ASSERT_FALSE(text_.empty()) << "quorel-mkdsf could not make the test's text";
  }

  test::TempDir dir_;
  std::filesystem::path text_;
};

// A save followed by an open must give back every field of each of the three kinds.
TEST_F(SessionFile, AQuestionSavedOpensAsTheSameQuestion) {
  for (const Session& session : Sessions(text_)) {
    SCOPED_TRACE(session.name);
    const std::filesystem::path file = dir_.path() / (std::string(session.name) + ".toml");
    const Expected<void> saved = SaveQuestion(file, session.question);
    ASSERT_TRUE(saved) << saved.error();
    const Expected<WorkbenchQuestion> back = OpenQuestion(file);
    ASSERT_TRUE(back) << back.error();
    ExpectSameQuestion(*back, session.question);
  }
}

// The file saved is, byte for byte, what quorel-study --write-study writes for the question, and
// `quorel-study run` of it reports what the command itself reports.
TEST_F(SessionFile, ASavedQuestionIsTheStudyOfTheCommandItStandsFor) {
  for (const Session& session : Sessions(text_)) {
    SCOPED_TRACE(session.name);
    const std::filesystem::path saved = dir_.path() / (std::string(session.name) + ".toml");
    // Saved first, so that a failure of --write-study below cannot hide a failure of SaveQuestion.
    ASSERT_TRUE(SaveQuestion(saved, session.question));

    std::vector<std::string> command = session.command;
    command.insert(command.end(), {"--data", text_.string()});
    std::vector<std::string> write = command;
    // The program writes its study file beside the saved one, and the two are compared byte for
    // byte.
    write.insert(write.end(), {"--write-study", (dir_.path() / "written.toml").string()});
    const test::ProgramOutcome written = test::Run(test::Call(QUOREL_STUDY_PROGRAM, write));
    ASSERT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(Bytes(saved), Bytes(dir_.path() / "written.toml"));

    const test::ProgramOutcome direct = test::Run(test::Call(QUOREL_STUDY_PROGRAM, command));
    const test::ProgramOutcome run =
        test::Run(test::Call(QUOREL_STUDY_PROGRAM, {"run", saved.string()}));
    // Both runs are made before either status is checked, so the error of the first failing one is
    // the one shown.
    ASSERT_EQ(direct.status, 0) << direct.err;
    ASSERT_EQ(run.status, 0) << run.err;
    // The run adds the line that names the study file and the digests.
    ASSERT_FALSE(direct.out.empty());
    // The run's output starts with exactly what the direct command writes, and the study-file line
    // comes after it.
    EXPECT_EQ(run.out.substr(0, direct.out.size()), direct.out);
    EXPECT_NE(run.out.find("Study file " + saved.filename().string()), std::string::npos);
  }
}

TEST_F(SessionFile, AFileThatIsNoQuestionIsRefusedInOneSentence) {
  // Appended after each case, so every case names the text that SetUp made in the same folder, and
  // each refusal concerns only the keys of its case.
  const std::string text = "text = \"V.DSF\"\n";
  struct Case {
    const char* toml;
    const char* refusal;  // after "FILE"
  };
  const Case cases[] = {
      {"kind = \"pairs\"\nlist = \"l.txt\"\n",
       " line 1: \"kind\" is \"pairs\", a list of pairs that the workbench does not open; run it "
       "with quorel-study run"},
      {"kind = \"distance\"\n",
       " line 1: \"kind\" must be \"count\", \"pair\" or \"cluster\" for the workbench, not "
       "\"distance\""},
      {"kind = \"count\"\nwords = [\"אבג\"]\nskips = [1, 5]\ntop = 3\n",
       " line 4: \"top\" has no use in a count study"},
      {"kind = \"count\"\nskips = [1, 5]\n", ": \"words\" is missing: a count study needs 1 word"},
      {"kind = \"pair\"\nwords = [\"אבג\"]\nskips = [1, 5]\n",
       " line 2: \"words\" must hold 2 words for a pair study"},
      {"kind = \"cluster\"\nwords = [\"אבג\"]\nskips = [1, 5]\n",
       " line 2: \"words\" must hold the key word and at least one other word for a cluster "
       "study"},
      {"kind = \"count\"\nwords = [\"אבג\"]\n",
       ": \"skips\" is missing: a count study needs [MIN, MAX]"},
      {"kind = \"count\"\nwords = [\"אבג\"]\nskips = [0, 5]\n",
       " line 3: \"skips\" must be [MIN, MAX] with 1 <= MIN <= MAX, not [0, 5]"},
      {"kind = \"cluster\"\nwords = [\"אבג\", \"דהו\"]\nskips = [1, 5]\nalso_skips = [9, 3]\n",
       " line 4: \"also_skips\" must be [MIN, MAX] with 1 <= MIN <= MAX, not [9, 3]"},
      {"kind = \"count\"\nwords = [\"אבג\"]\nskips = [1, 5]\nin = \"\"\n",
       " line 4: \"in\" must name a range of the verse index, not be empty"},
      {"kind = \"count\"\nwords = [\"אבג\"]\nskips = [1, 5]\ntext_sha256 = \"00\"\n",
       " line 4: \"text_sha256\" is 00, but the text "},
  };
  for (const Case& c : cases) {
    const std::filesystem::path file = dir_.Write("bad.toml", std::string(c.toml) + text);
    const Expected<WorkbenchQuestion> question = OpenQuestion(file);
    ASSERT_FALSE(question) << c.toml;
    // The rfind at position 0 is a prefix test: the sentence must begin with the file's path
    // followed by the expected refusal.
    EXPECT_EQ(question.error().rfind(file.string() + c.refusal, 0), 0U) << question.error();
    EXPECT_EQ(question.error().find('\n'), std::string::npos);
  }
  // Every other key is valid here, so the only fault is the text file that does not exist.
  const Expected<WorkbenchQuestion> missing_text =
      OpenQuestion(dir_.Write("gone.toml",
                              "kind = \"count\"\nwords = [\"אבג\"]\nskips = [1, 5]\n"
                              "text = \"gone.DSF\"\n"));
  ASSERT_FALSE(missing_text);
  EXPECT_NE(missing_text.error().find("gone.DSF could not be read"), std::string::npos);
}

TEST_F(SessionFile, WhatCannotBeSavedIsSaidAndNothingIsWritten) {
  // A valid count question; each copy below takes away one thing that a save needs.
  WorkbenchQuestion question = Sessions(text_)[0].question;
  WorkbenchQuestion no_word = question;
  no_word.words.clear();
  WorkbenchQuestion no_text = question;
  no_text.text.clear();
  const std::filesystem::path file = dir_.path() / "s.toml";
  EXPECT_EQ(SaveQuestion(file, no_word).error(), "there is no word to save; type a word first");
  EXPECT_EQ(SaveQuestion(file, no_text).error(),
            "there is no text to save the question with; open a text first");
  // Neither refusal leaves a file behind.
  EXPECT_FALSE(std::filesystem::exists(file));

  // A folder of that name is not replaced; a study file is, whole.
  std::filesystem::create_directory(dir_.path() / "folder.toml");
  EXPECT_FALSE(SaveQuestion(dir_.path() / "folder.toml", question));
  EXPECT_TRUE(std::filesystem::is_directory(dir_.path() / "folder.toml"));
  // The old contents are not TOML, so the OpenQuestion below can succeed only if the save replaced
  // the file whole.
  dir_.Write("s.toml", "an older study file");
  ASSERT_TRUE(SaveQuestion(file, question));
  EXPECT_TRUE(OpenQuestion(file));

  const std::filesystem::path full = dir_.path() / "full.toml";
  // Without root this part is simply passed over, not skipped, so the checks above still count as
  // a pass.
  if (test::MakeFullDevice(full)) {  // only root may
    const Expected<void> saved = SaveQuestion(full, question);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error(), "Could not write " + full.string() + ": No space left on device");
  }
}

}  // namespace
}  // namespace quorel
