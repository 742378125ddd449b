// SPDX-License-Identifier: GPL-3.0-or-later
// --data on quorel-search and quorel-matrix: a data file of any length, searched with its own
// length and skip limit; a file with no letters and a position past the end are refused.
#include <gtest/gtest.h>

#include <string>

#include "program_runner.h"
#include "temp_dir.h"

namespace quorel {
namespace {

using test::ProgramOutcome;
using test::TempDir;

constexpr std::size_t kLength = 400'000;
const std::string kWord = "\xD7\x97\xD7\x95\xD7\xA4\xD7\xA9";  // חופש

// Bets, and חופש at skip 35000 from 1000: a skip above the window's limit of 30480.
std::u16string LongText() {
  std::u16string text(kLength, u'\u05D1');
  const std::u16string word = u"\u05D7\u05D5\u05E4\u05E9";
  for (std::size_t j = 0; j < word.size(); ++j) {
    text[999 + 35'000 * j] = word[j];
  }
  return text;
}

class DataOption : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("Long.DSF", test::DataFileBytes(LongText()));
    dir_.Write("Empty.DSF", "");
  }
  ProgramOutcome Run(const char* program, const std::string& arguments) const {
    return test::Run(test::Call(program, test::Words(arguments), dir_.path()));
  }
  TempDir dir_;
};

TEST_F(DataOption, SearchUsesTheFilesOwnLengthForPositionsAndSkips) {
  const ProgramOutcome run =
      Run(QUOREL_SEARCH_PROGRAM, "--data Long.DSF " + kWord + " 34999 40000");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("Skip: 35000\r\nPosition: 1000 of 400000\r\n", 0), 0u) << run.out;
  EXPECT_EQ(run.err, "Done.\n") << "40000 is a tenth of the length: no message";

  // Another text's skips are never corrected as the window's are: one past the limit is refused.
  const ProgramOutcome beyond = Run(QUOREL_SEARCH_PROGRAM, "--data Long.DSF " + kWord + " 2 40001");
  EXPECT_EQ(beyond.status, 2);
  EXPECT_EQ(beyond.err,
            "MAX must be a whole number from 2 to 40000 (the largest skip in a text of 400000 "
            "letters is a tenth of them, 40000), not \"40001\"\n");
  EXPECT_EQ(beyond.out, "");

  const ProgramOutcome counted =
      Run(QUOREL_SEARCH_PROGRAM, "--count --data Long.DSF " + kWord + " 35000 35000");
  // 295000 starts (400000 - 3 * 35000), each a find with the chance (1/400000)^4: each of the
  // word's letters stands once in the 400000.
  EXPECT_EQ(counted.out,
            "skip\tfinds\texpected\n35000\t1\t0.00000000000000001152\n"
            "all\t1\t0.00000000000000001152\n")
      << counted.out;
}

TEST_F(DataOption, WithoutDataTheWindowsFileIsSearched) {
  const ProgramOutcome run = Run(QUOREL_SEARCH_PROGRAM, kWord + " 2 20");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("Quorel.DSF in the folder"), std::string::npos) << run.err;
}

TEST_F(DataOption, AFileWithNoLettersIsRefusedInOneSentence) {
  for (const char* program : {QUOREL_SEARCH_PROGRAM, QUOREL_MATRIX_PROGRAM}) {
    const std::string arguments = program == std::string(QUOREL_SEARCH_PROGRAM)
                                      ? "--data Empty.DSF " + kWord + " 2 20"
                                      : "--data Empty.DSF 7 1 " + kWord;
    const ProgramOutcome run = Run(program, arguments);
    EXPECT_EQ(run.status, 2) << program;
    EXPECT_NE(run.err.find("Empty.DSF in the folder"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("holds no letters."), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

TEST_F(DataOption, MatrixReadsTheFileAndRefusesAPositionPastItsEnd) {
  const ProgramOutcome run =
      Run(QUOREL_MATRIX_PROGRAM, "--data Long.DSF --rows 1 35000 1000 " + kWord);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("skip 35000, position 1000"), std::string::npos) << run.out;

  const ProgramOutcome past = Run(QUOREL_MATRIX_PROGRAM, "--data Long.DSF 7 400001 " + kWord);
  EXPECT_EQ(past.status, 2);
  EXPECT_EQ(past.err, "quorel-matrix: position 400001 lies beyond the text's 400000 letters\n");
}

}  // namespace
}  // namespace quorel
