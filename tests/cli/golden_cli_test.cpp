// SPDX-License-Identifier: GPL-3.0-or-later
// The programs' reports, compared whole with golden files: each case runs one command line in a
// folder of its own on a text the test makes, and its arguments, exit status, stdout and stderr
// must be byte for byte those of tests/cli/PROGRAM/CASE.golden. A change to a report shows as a
// diff of that file: rerun with QUOREL_UPDATE_GOLDEN=1, then read `git diff tests/cli`.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "golden_cases.h"
#include "golden_file.h"
#include "golden_texts.h"
#include "program_runner.h"
#include "temp_dir.h"

namespace quorel::test {
namespace {

namespace fs = std::filesystem;

const fs::path kGoldenFolder = QUOREL_GOLDEN_FOLDER;

fs::path ProgramPath(const std::string& program) {
  if (program == "quorel-search") {
    return QUOREL_SEARCH_PROGRAM;
  }
  if (program == "quorel-matrix") {
    return QUOREL_MATRIX_PROGRAM;
  }
  if (program == "quorel-mkdsf") {
    return QUOREL_MKDSF_PROGRAM;
  }
  return QUOREL_STUDY_PROGRAM;
}

ProgramOutcome RunCommand(const TempDir& dir, const GoldenCommand& command) {
  return Run(Call(ProgramPath(command.program), command.arguments, dir.path()));
}

// Runs a command that makes the case's text; it must succeed.
void Prepare(const TempDir& dir, const GoldenCommand& command) {
  const ProgramOutcome run = RunCommand(dir, command);
  ASSERT_EQ(run.status, 0) << command.program << " failed while making the text: " << run.err;
}

// Makes the case's text in `dir` (see GoldenText in golden_cases.h).
void MakeText(const TempDir& dir, GoldenTextKind text) {
  switch (text) {
    case GoldenTextKind::kNone:
      return;
    case GoldenTextKind::kDemo:
      Prepare(dir, {"quorel-mkdsf", {"--demo", "."}});
      dir.Write("words.txt", "אור\nשמש\nחופש\nזכרון\nדגמה\nטקסט\n");
      return;
    case GoldenTextKind::kVerses:
      dir.Write("text.mc", GoldenVerseText());
      dir.Write("other.mc", GoldenOtherEditionText());
      fs::create_directory(dir.path() / "other");
      Prepare(dir, {"quorel-mkdsf", {"--mc", "text.mc"}});
      Prepare(dir, {"quorel-mkdsf", {"--mc", "other.mc", "other"}});
      dir.Write("list.txt",
                "# four pairs of words of the text's letters\n"
                "אבגד/אבגה  דהוא\n"
                "בגדה       הואב\n"
                "גדהו  ואבג/ואבד\n"
                "דואב  אגבד\n");
      return;
  }
}

fs::path GoldenFile(const GoldenCase& c) {
  return kGoldenFolder / c.command.program / (c.name + ".golden");
}

class GoldenOutput : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenOutput, IsTheGoldenFile) {
  const GoldenCase& c = GetParam();
  if (ProgramPath(c.command.program).empty()) {
    GTEST_SKIP() << c.command.program << " is not built (it needs Qt)";
  }
  TempDir dir;
  ASSERT_NO_FATAL_FAILURE(MakeText(dir, c.text));
  for (const GoldenCommand& before : c.before) {
    ASSERT_NO_FATAL_FAILURE(Prepare(dir, before));
  }
  const ProgramOutcome run = RunCommand(dir, c.command);
  const std::string actual = GoldenText(c.command.program, c.command.arguments, run, dir.path());
  const fs::path file = GoldenFile(c);
  if (UpdatingGoldenFiles()) {
    ASSERT_TRUE(WriteGoldenFile(file, actual)) << "could not write " << file;
    return;
  }
  ASSERT_TRUE(fs::is_regular_file(file))
      << file << " does not exist; QUOREL_UPDATE_GOLDEN=1 writes it. The output:\n"
      << actual;
  const std::string golden = ReadFile(file);
  EXPECT_TRUE(golden == actual)
      << "the output differs from " << file << " at " << FirstDifference(golden, actual)
      << "\nIf the change is meant, rerun with QUOREL_UPDATE_GOLDEN=1 and review "
         "git diff tests/cli.";
}

std::string CaseTestName(const ::testing::TestParamInfo<GoldenCase>& info) {
  std::string name = info.param.command.program + "_" + info.param.name;
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
      '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Programs, GoldenOutput, ::testing::ValuesIn(GoldenCases()), CaseTestName);

// A golden file without a case would never be compared again: a renamed or removed case must
// take its file with it.
TEST(GoldenFiles, EachBelongsToACase) {
  std::set<fs::path> expected;
  for (const GoldenCase& c : GoldenCases()) {
    EXPECT_TRUE(expected.insert(GoldenFile(c)).second) << "two cases write " << GoldenFile(c);
  }
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kGoldenFolder)) {
    if (entry.path().extension() == ".golden") {
      EXPECT_TRUE(expected.count(entry.path()) == 1)
          << entry.path() << " belongs to no case of golden_cases.cpp; remove it";
    }
  }
}

}  // namespace
}  // namespace quorel::test
