// SPDX-License-Identifier: GPL-3.0-or-later
// quorel-matrix --in RANGE: the other words are marked and counted inside the range only, the
// find must lie there too, and a range the verse index does not hold is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_runner.h"
#include "temp_dir.h"

namespace quorel {
namespace {

using test::ProgramOutcome;

// UTF-8 of חופש, זה and גד.
const std::string kWord = "\xD7\x97\xD7\x95\xD7\xA4\xD7\xA9";
const std::string kZeh = "\xD7\x96\xD7\x94";
const std::string kGad = "\xD7\x92\xD7\x93";

// Genesis holds positions 1..150 and Exodus 151..300, all bets but for חופש at skip 7 from 180,
// זה twice across the rows of 7 around it (at skip 1 from 153 in Exodus, and from 146 in
// Genesis), and גד at skip 1 from 100 in Genesis.
struct TwoBooks {
  test::TempDir dir;
  TwoBooks() {
    std::u16string letters(300, u'\u05D1');
    const std::u16string word = u"\u05D7\u05D5\u05E4\u05E9";
    for (std::size_t j = 0; j < word.size(); ++j) {
      letters[179 + 7 * j] = word[j];
    }
    for (const std::size_t at : {152u, 145u}) {
      letters[at] = u'\u05D6';
      letters[at + 1] = u'\u05D4';
    }
    letters[99] = u'\u05D2';
    letters[100] = u'\u05D3';
    dir.Write("Made.DSF", test::DataFileBytes(letters));
    dir.Write("Made.verses",
              test::VerseIndexFile("Genesis 1 1 1\nGenesis 1 2 76\nExodus 1 1 151\n", 300));
    dir.Write("Plain.DSF", test::DataFileBytes(letters));
  }
  ProgramOutcome Matrix(std::vector<std::string> arguments,
                        const std::string& data = "Made.DSF") const {
    arguments.insert(arguments.begin(), {"--data", data});
    return test::Run(test::Call(QUOREL_MATRIX_PROGRAM, arguments, dir.path()));
  }
};

TEST(QuorelMatrixIn, CountsTheOtherWordsInsideTheRangeOnly) {
  const TwoBooks books;
  const ProgramOutcome whole = books.Matrix({"--rows", "6", "--also", kZeh, "7", "180", kWord});
  ASSERT_EQ(whole.status, 0) << whole.err;
  EXPECT_NE(whole.out.find(kZeh + ": 4 in the matrix"), std::string::npos) << whole.out;

  const ProgramOutcome in =
      books.Matrix({"--in", "Exodus", "--rows", "6", "--also", kZeh, "7", "180", kWord});
  ASSERT_EQ(in.status, 0) << in.err;
  EXPECT_NE(in.out.find("; words counted at positions 151 to 300 only\n"), std::string::npos)
      << in.out;
  EXPECT_NE(in.out.find(kZeh + ": 1 in the matrix"), std::string::npos) << in.out;
  EXPECT_NE(in.out.find("    skip 1, position 153\n"), std::string::npos) << in.out;
  EXPECT_EQ(in.out.find("position 146"), std::string::npos) << in.out;

  // Neither the data file nor its verse index, both read, is replaced by the matrix.
  for (const char* output : {"Made.DSF", "Made.verses"}) {
    const std::string before = test::ReadFile(books.dir.path() / output);
    const ProgramOutcome over =
        books.Matrix({"--in", "Exodus", "--text", "7", "180", kWord, output});
    EXPECT_EQ(over.status, 3) << output;
    EXPECT_NE(over.err.find(", which this run reads; nothing is written over it"),
              std::string::npos)
        << over.err;
    EXPECT_EQ(test::ReadFile(books.dir.path() / output), before) << output;
  }

  // Without the range, Genesis's גד makes a cluster.
  const ProgramOutcome cluster = books.Matrix({"--cluster", "--also", kGad, "7", "180", kWord});
  EXPECT_EQ(cluster.status, 0) << cluster.err;
}

TEST(QuorelMatrixIn, RefusesInOneSentence) {
  const TwoBooks books;
  struct Case {
    std::vector<std::string> arguments;
    std::string data;
    int status;
    std::string err;
  };
  const std::vector<Case> cases = {
      {{"--in", "Genesis", "7", "180", kWord},
       "Made.DSF",
       2,
       "quorel-matrix: \"" + kWord +
           "\" at skip 7 from position 180 has its letter at position 180 outside Genesis "
           "(positions 1 to 150)\n"},
      {{"--in", "Isaiah", "7", "180", kWord},
       "Made.DSF",
       2,
       "quorel-matrix: The verse index holds no book \"Isaiah\"; it holds Genesis and Exodus.\n"},
      {{"--in", "", "7", "180", kWord},
       "Made.DSF",
       2,
       "quorel-matrix: --in: a range of the verse index is needed (Genesis, Genesis-Deuteronomy, "
       "Isaiah 53, Exodus 20:1-17), not an empty one (see quorel-matrix --help)\n"},
      {{"--in", "Exodus", "7", "180", kWord},
       "Plain.DSF",
       2,
       "quorel-matrix: The data file Plain.DSF has no verse index beside it (Plain.verses), so "
       "no range of its verses can be named.\n"},
      // Genesis's גד is the only one, outside the range: no cluster.
      {{"--in", "Exodus", "--cluster", "--also", kGad, "7", "180", kWord},
       "Made.DSF",
       1,
       "quorel-matrix: no cluster: an --also word has no find at skips \u00B11..1000 other than "
       "the find itself\n"},
      {{"--in", "Exodus", "7", "180", "\xE2\x80\x8F" + kWord},
       "Made.DSF",
       2,
       "quorel-matrix: WORD must be 2 or more Hebrew letters, not \"\xE2\x80\x8F" + kWord +
           "\" (U+200F is not a Hebrew letter)\n"},
  };
  for (const Case& c : cases) {
    const ProgramOutcome run = books.Matrix(c.arguments, c.data);
    SCOPED_TRACE(c.arguments.front() + " " + c.arguments[1] + " on " + c.data);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
}  // namespace quorel
