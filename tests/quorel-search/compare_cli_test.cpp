// SPDX-License-Identifier: GPL-3.0-or-later
// quorel-search --compare OTHER: every find followed into another edition, in every output, from
// either text; without the option every output stays as it was.
#include <gtest/gtest.h>

#include <string>

#include "program_runner.h"
#include "temp_dir.h"

namespace quorel {
namespace {

using test::DataFileBytes;
using test::ProgramOutcome;
using test::TempDir;

const std::string kAlefBetGimel = "\xD7\x90\xD7\x91\xD7\x92";
constexpr char16_t kAlef = u'\u05D0';
constexpr char16_t kBet = u'\u05D1';
constexpr char16_t kGimel = u'\u05D2';
constexpr char16_t kLamed = u'\u05DC';

// 30 letters of a repeating filler with no alef, bet, gimel or lamed, so every edit aligns one way
// only: alef-bet-gimel at skip 5 from position 3 and at skip 3 from position 20.
std::u16string TextA() {
  const std::u16string filler = u"\u05D4\u05D5\u05D6\u05D7\u05D8\u05D9\u05DB";
  std::u16string text;
  for (std::size_t i = 0; i < 30; ++i) {
    text += filler[i % filler.size()];
  }
  text[2] = kAlef;
  text[7] = kBet;
  text[12] = kGimel;
  text[19] = kAlef;
  text[22] = kBet;
  text[25] = kGimel;
  return text;
}

// A with a lamed added before position 6 (inside the find at skip 5) and the letter at 28
// changed to a lamed (after the find at skip 3).
std::u16string TextB() {
  std::u16string text = TextA();
  text[27] = kLamed;
  text.insert(5, 1, kLamed);
  return text;
}

// A folder with the searched text (Quorel.DSF) and the other edition (other.DSF), each with the
// verse index of two verses of Genesis: 1:2 starts at 11 in A, at 12 in B.
struct Editions {
  TempDir dir;
  Editions(const std::u16string& searched, const std::u16string& other, bool searched_is_a) {
    const std::string index_a = "Genesis 1 1 1\nGenesis 1 2 11\n";
    const std::string index_b = "Genesis 1 1 1\nGenesis 1 2 12\n";
    dir.Write("Quorel.DSF", DataFileBytes(searched));
    dir.Write("Quorel.verses", test::VerseIndexFile(searched_is_a ? index_a : index_b,
                                                    static_cast<std::int64_t>(searched.size())));
    dir.Write("other.DSF", DataFileBytes(other));
    dir.Write("other.verses", test::VerseIndexFile(searched_is_a ? index_b : index_a,
                                                   static_cast<std::int64_t>(other.size())));
  }
  ProgramOutcome Search(const std::string& arguments) const {
    return test::Run(test::Call(QUOREL_SEARCH_PROGRAM, test::Words(arguments), dir.path()));
  }
};

TEST(QuorelSearchCompare, JsonGivesWhereAKeptFindStandsAndTheDifferencesThatBreakOne) {
  const Editions editions(TextA(), TextB(), true);
  const ProgramOutcome run =
      editions.Search("--json --compare other.DSF " + kAlefBetGimel + " 1 5");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "Done.\n");
  const std::string kept =
      "\"from\":\"Genesis 1:2\",\"to\":\"Genesis 1:2\","
      "\"other\":{\"kept\":true,\"position\":21,\"skip\":3}}\n";
  const std::string broken =
      "\"from\":\"Genesis 1:1\",\"to\":\"Genesis 1:2\",\"other\":{\"kept\":false,\"differences\":"
      "[{\"position\":6,\"letters\":\"\",\"verse\":\"Genesis 1:1\",\"other_position\":6,"
      "\"other_letters\":\"\xD7\x9C\",\"other_verse\":\"Genesis 1:1\"}]}}\n";
  const std::size_t line_break = run.out.find('\n');
  ASSERT_NE(line_break, std::string::npos);
  EXPECT_TRUE(run.out.substr(0, line_break + 1).ends_with(kept)) << run.out;
  EXPECT_TRUE(run.out.ends_with(broken)) << run.out;
}

TEST(QuorelSearchCompare, TextRefsAndCountSayWhatBecameOfEachFindFromEitherText) {
  const Editions from_a(TextA(), TextB(), true);
  EXPECT_EQ(from_a.Search("--refs --compare other.DSF " + kAlefBetGimel + " 1 5").out,
            "3\t20\tGenesis 1:2\tGenesis 1:2\tkept\n5\t3\tGenesis 1:1\tGenesis 1:2\tbroken\n");
  // 30 letters, two of each letter of the word: 1/15 cubed a start position.
  EXPECT_EQ(from_a.Search("--count --compare other.DSF " + kAlefBetGimel + " 1 5").out,
            "skip\tfinds\texpected\tkept\n1\t0\t0.008296\t0\n2\t0\t0.007704\t0\n"
            "3\t1\t0.007111\t1\n4\t0\t0.006519\t0\n5\t1\t0.005926\t0\nall\t2\t0.03556\t1\n");
  const ProgramOutcome text = from_a.Search("--compare other.DSF " + kAlefBetGimel + " 1 5");
  EXPECT_NE(text.out.find("Position: 20 of 304805\r\nOther: kept at 21, skip 3\r\nResult: "),
            std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("Position: 3 of 304805\r\nOther: broken by 1 difference\r\nResult: "),
            std::string::npos);

  // From B back to A: the kept find returns to its place (the broken one is no find in B).
  const Editions from_b(TextB(), TextA(), false);
  EXPECT_EQ(from_b.Search("--refs --compare other.DSF " + kAlefBetGimel + " 1 6").out,
            "3\t21\tGenesis 1:2\tGenesis 1:2\tkept\n");
  EXPECT_NE(from_b.Search("--json --compare other.DSF " + kAlefBetGimel + " 3 3")
                .out.find("\"other\":{\"kept\":true,\"position\":20,\"skip\":3}"),
            std::string::npos);
}

// OTHER's verse index, when it does not fit OTHER, used to be left out of --json without a word.
TEST(QuorelSearchCompare, JsonNamesAVerseIndexOfOtherThatDoesNotFitIt) {
  Editions editions(TextA(), TextB(), true);
  editions.dir.Write("other.verses", test::VerseIndexFile("Genesis 1 1 1\n", 30));
  const ProgramOutcome json =
      editions.Search("--json --compare other.DSF " + kAlefBetGimel + " 1 5");
  EXPECT_EQ(json.status, 0);
  EXPECT_EQ(json.err,
            "The verse index other.verses was not used: it was made for a data file of 30 letters, "
            "not for this one of 31 letters; remake it with quorel-mkdsf from the text with "
            "references, which writes the data file and its index together.\nDone.\n");
  EXPECT_NE(json.out.find("\"other_letters\":\"\xD7\x9C\"}]"), std::string::npos) << json.out;
  // The outputs that name no verse of OTHER do not read its index.
  EXPECT_EQ(editions.Search("--refs --compare other.DSF " + kAlefBetGimel + " 1 5").err, "Done.\n");
}

TEST(QuorelSearchCompare, WithoutTheOptionNothingChangesAndABadOtherIsRefusedInOneSentence) {
  const Editions editions(TextA(), TextB(), true);
  EXPECT_EQ(editions.Search("--refs " + kAlefBetGimel + " 1 5").out,
            "3\t20\tGenesis 1:2\tGenesis 1:2\n5\t3\tGenesis 1:1\tGenesis 1:2\n");
  const ProgramOutcome missing =
      editions.Search("--json --compare missing.DSF " + kAlefBetGimel + " 1 5");
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.out, "");
  EXPECT_TRUE(missing.err.starts_with(
      "quorel-search: The letter text could not be loaded: missing.DSF in the folder "))
      << missing.err;
  EXPECT_TRUE(missing.err.ends_with(" was not found.\n")) << missing.err;
  const ProgramOutcome no_file = editions.Search("--compare");
  EXPECT_EQ(no_file.status, 2);
}

}  // namespace
}  // namespace quorel
