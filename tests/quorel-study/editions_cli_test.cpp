// SPDX-License-Identifier: GPL-3.0-or-later
// quorel-study editions A B: every difference of two editions with its verses and letters, and
// the totals book by book; nothing for two identical texts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "program_runner.h"
#include "temp_dir.h"

namespace quorel {
namespace {

using test::DataFileBytes;
using test::ProgramOutcome;
using test::TempDir;

// Two books of 10 letters each, in verses of 5 letters; no letter repeats its neighbour.
const std::u16string kA =
    u"\u05D0\u05D1\u05D2\u05D3\u05D4\u05D5\u05D6\u05D7\u05D8\u05D9"
    u"\u05DB\u05DC\u05DE\u05E0\u05E1\u05E2\u05E4\u05E6\u05E7\u05E8";
const std::string kIndexA = "Genesis 1 1 1\nGenesis 1 2 6\nExodus 1 1 11\nExodus 1 2 16\n";

ProgramOutcome Editions(const TempDir& dir, const std::string& arguments) {
  return test::Run(
      test::Call(QUOREL_STUDY_PROGRAM, test::Words("editions " + arguments), dir.path()));
}

// B: a letter added after the third (Genesis 1:1), the seventh left out (Genesis 1:2), the 15th
// changed to a shin (Exodus 1:1).
struct TwoEditions {
  TempDir dir;
  TwoEditions() {
    std::u16string b = kA;
    b[14] = u'\u05E9';
    b.erase(6, 1);
    b.insert(3, 1, u'\u05EA');
    dir.Write("a.DSF", DataFileBytes(kA));
    dir.Write("a.verses", test::VerseIndexFile(kIndexA, 20));
    dir.Write("b.DSF", DataFileBytes(b));
    dir.Write("b.verses", test::VerseIndexFile(
                              "Genesis 1 1 1\nGenesis 1 2 7\nExodus 1 1 11\nExodus 1 2 16\n", 20));
  }
};

TEST(QuorelStudyEditions, ListsEveryDifferenceWithItsVersesAndLettersThenTheTotalsByBook) {
  const TwoEditions editions;
  const ProgramOutcome run = Editions(editions.dir, "a.DSF b.DSF");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "A: a.DSF, 20 letters; B: b.DSF, 20 letters; 3 differences\n"
            "position A\tverse A\tletters A\tposition B\tverse B\tletters B\n"
            "4\tGenesis 1:1\t-\t4\tGenesis 1:1\t\xD7\xAA\n"
            "7\tGenesis 1:2\t\xD7\x96\t8\tGenesis 1:2\t-\n"
            "15\tExodus 1:1\t\xD7\xA1\t15\tExodus 1:1\t\xD7\xA9\n"
            "\nbook\tonly in A\tonly in B\tchanged\n"
            "Genesis\t1\t1\t0\nExodus\t0\t0\t1\nall\t1\t1\t1\n");

  // The other way round, only-in-A and only-in-B change places.
  const ProgramOutcome reversed = Editions(editions.dir, "--json b.DSF a.DSF");
  EXPECT_EQ(reversed.status, 0) << reversed.err;
  const nlohmann::json json = nlohmann::json::parse(reversed.out);
  ASSERT_EQ(json["differences"].size(), 3u);
  EXPECT_EQ(json["differences"][0],
            nlohmann::json::parse(R"({"position":4,"letters":"ת","verse":"Genesis 1:1",)"
                                  R"("other_position":4,"other_letters":"","other_verse":)"
                                  R"("Genesis 1:1"})"));
  EXPECT_EQ(json["books"][0], nlohmann::json::parse(R"({"book":"Genesis","only_in_a":1,)"
                                                    R"("only_in_b":1,"changed":0})"));
  EXPECT_EQ(json["all"], nlohmann::json::parse(R"({"only_in_a":1,"only_in_b":1,"changed":1})"));
}

// Letters added before the first letter of A: A's side of the gap has no letter before it, so
// no verse (it used to be given A's first verse).
TEST(QuorelStudyEditions, AGapAtTheVeryStartOfATextHasNoVerseOnItsSide) {
  TempDir dir;
  dir.Write("a.DSF", DataFileBytes(kA));
  dir.Write("a.verses", test::VerseIndexFile(kIndexA, 20));
  dir.Write("b.DSF", DataFileBytes(u"\u05EA" + kA));
  dir.Write("b.verses", test::VerseIndexFile(
                            "Genesis 1 1 1\nGenesis 1 2 7\nExodus 1 1 12\nExodus 1 2 17\n", 21));
  const ProgramOutcome run = Editions(dir, "a.DSF b.DSF");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "A: a.DSF, 20 letters; B: b.DSF, 21 letters; 1 difference\n"
            "position A\tverse A\tletters A\tposition B\tverse B\tletters B\n"
            "1\t-\t-\t1\tGenesis 1:1\t\xD7\xAA\n"
            "\nbook\tonly in A\tonly in B\tchanged\n"
            "Genesis\t0\t1\t0\nall\t0\t1\t0\n");
  const ProgramOutcome reversed = Editions(dir, "--json b.DSF a.DSF");
  EXPECT_EQ(nlohmann::json::parse(reversed.out)["differences"][0]["other_verse"], nullptr)
      << reversed.out;
}

// A verse index that does not fit its data file used to be left out without a word: its verses
// showed as "-", as if before the first verse.
TEST(QuorelStudyEditions, AVerseIndexThatDoesNotFitItsTextIsNamed) {
  TwoEditions editions;
  editions.dir.Write("b.verses", test::VerseIndexFile("Genesis 1 1 1\n", 19));
  const ProgramOutcome run = Editions(editions.dir, "a.DSF b.DSF");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(
      run.err,
      "quorel-study: The verse index b.verses was not used: it was made for a data file of 19 "
      "letters, not for this one of 20 letters; remake it with quorel-mkdsf from the text "
      "with references, which writes the data file and its index together.\n");
  EXPECT_NE(run.out.find("4\tGenesis 1:1\t-\t4\t-\t\xD7\xAA\n"), std::string::npos) << run.out;
  EXPECT_EQ(Editions(editions.dir, "b.DSF a.DSF").err, run.err);  // on either side
}

TEST(QuorelStudyEditions, TwoIdenticalTextsHaveNoDifferenceAndAMissingFileIsRefused) {
  TempDir dir;
  dir.Write("a.DSF", DataFileBytes(kA));
  dir.Write("copy.DSF", DataFileBytes(kA));
  const ProgramOutcome same = Editions(dir, "a.DSF copy.DSF");
  EXPECT_EQ(same.status, 0);
  EXPECT_EQ(same.out,
            "A: a.DSF, 20 letters; B: copy.DSF, 20 letters; 0 differences\n"
            "\nbook\tonly in A\tonly in B\tchanged\nall\t0\t0\t0\n");
  const ProgramOutcome missing = Editions(dir, "a.DSF missing.DSF");
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.out, "");
  EXPECT_TRUE(missing.err.starts_with(
      "quorel-study: The letter text could not be loaded: missing.DSF in the folder "))
      << missing.err;
}

}  // namespace
}  // namespace quorel
