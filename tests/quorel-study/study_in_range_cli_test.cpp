// SPDX-License-Identifier: GPL-3.0-or-later
// quorel-study with --in RANGE studies the range as a text of its own: its finds, its letter
// shares and its controls are the range's alone. And quorel-study on texts of a million
// letters and more: a made-up one, and the Tanakh made from Debian's bibledit-data.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "program_runner.h"
#include "random_text.h"
#include "temp_dir.h"

namespace quorel {
namespace {

namespace fs = std::filesystem;
using test::ProgramOutcome;
using test::TempDir;

// בב and תורה in UTF-8.
const std::string kBetBet = "\xD7\x91\xD7\x91";
const std::string kTorah = "\xD7\xAA\xD7\x95\xD7\xA8\xD7\x94";
const fs::path kMorphhb = "/usr/share/bibledit/sources/morphhb";

ProgramOutcome RunTool(const fs::path& program, const std::vector<std::string>& arguments,
                       const fs::path& folder) {
  return test::Run(test::Call(program, arguments, folder));
}

nlohmann::json JsonOf(const ProgramOutcome& run) {
  EXPECT_EQ(run.status, 0) << run.err;
  return nlohmann::json::parse(run.out, nullptr, false);
}

// Genesis: 100 alefs in two verses; Exodus: 100 bets in two verses. Shuffling Exodus alone
// leaves its bets where they were, so every control has the text's finds of bet-bet; shuffling
// the whole text would scatter them among the alefs.
struct TwoBooks {
  TempDir dir;
  TwoBooks() {
    std::u16string letters(100, u'\u05D0');
    letters += std::u16string(100, u'\u05D1');
    dir.Write("Made.DSF", test::DataFileBytes(letters));
    dir.Write("Made.verses", test::VerseIndexFile("Genesis 1 1 1\nGenesis 1 2 51\n"
                                                  "Exodus 1 1 101\nExodus 1 2 151\n",
                                                  200));
  }
  ProgramOutcome Study(std::vector<std::string> arguments) const {
    arguments.insert(arguments.end(), {"--data", "Made.DSF"});
    return RunTool(QUOREL_STUDY_PROGRAM, arguments, dir.path());
  }
};

TEST(StudyInRange, ControlsShuffleTheRangesLettersOnly) {
  const TwoBooks books;
  for (const char* kind : {"letters", "verses"}) {
    SCOPED_TRACE(kind);
    const nlohmann::json in = JsonOf(books.Study({"count", kBetBet, "1", "2", "--in", "Exodus",
                                                  "--controls", "20", "--kind", kind, "--json"}));
    // 99 starts at skip 1 and 98 at skip 2, every one a find; the bets' share in Exodus is 1.
    EXPECT_EQ(in.at("finds"), 197);
    EXPECT_DOUBLE_EQ(in.at("expected").get<double>(), 197.0);
    EXPECT_EQ(in.at("control_min"), 197);
    EXPECT_EQ(in.at("control_max"), 197);
    EXPECT_EQ(in.at("setup").at("text_letters"), 100);
    EXPECT_EQ(in.at("setup").at("in"), "Exodus");
  }
  const nlohmann::json whole =
      JsonOf(books.Study({"count", kBetBet, "1", "2", "--controls", "20", "--json"}));
  EXPECT_EQ(whole.at("finds"), 197);
  EXPECT_LT(whole.at("control_max").get<std::int64_t>(), 197);
  EXPECT_EQ(whole.at("setup").at("text_letters"), 200);
}

TEST(StudyInRange, EveryStudyThatSearchesTakesTheRangeAndRefusesOneNotHeld) {
  const TwoBooks books;
  const std::string refusal =
      "quorel-study: The verse index holds no book \"Isaiah\"; it holds Genesis and Exodus.\n";
  const std::vector<std::vector<std::string>> studies = {
      {"count", kBetBet, "1", "2"},
      {"pair", kBetBet, kBetBet, "--min", "1", "--max", "2"},
      {"cluster", kBetBet, "1", "2", "--also", kBetBet},
      {"distance", kTorah, kTorah},
  };
  for (std::vector<std::string> study : studies) {
    SCOPED_TRACE(study[0]);
    study.insert(study.end(), {"--in", "Isaiah"});
    const ProgramOutcome refused = books.Study(study);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, refusal);
    // An empty range is refused too, not read as the whole text.
    study.back() = "";
    const ProgramOutcome empty = books.Study(study);
    EXPECT_EQ(empty.status, 2);
    EXPECT_NE(empty.err.find("--in: a range of the verse index is needed"), std::string::npos)
        << empty.err;
  }
  books.dir.Write("Bare.DSF", test::DataFileBytes(std::u16string(200, u'\u05D1')));
  const ProgramOutcome no_index = RunTool(
      QUOREL_STUDY_PROGRAM, {"count", kBetBet, "1", "2", "--in", "Genesis", "--data", "Bare.DSF"},
      books.dir.path());
  EXPECT_EQ(no_index.status, 2);
  EXPECT_NE(no_index.err.find("no verse index beside it"), std::string::npos) << no_index.err;
}

// A cluster found in a range is reported at its positions in the whole text.
TEST(StudyInRange, ClusterPositionsAreThoseOfTheWholeText) {
  const TwoBooks books;
  const nlohmann::json cluster = JsonOf(
      books.Study({"cluster", kBetBet, "1", "1", "--also", kBetBet, "--in", "Exodus", "--json"}));
  EXPECT_EQ(cluster.at("best").at("position"), 101) << cluster.dump();
}

TEST(StudyInRange, AStudyFileKeepsTheRange) {
  const TwoBooks books;
  const ProgramOutcome written = books.Study({"count", kBetBet, "1", "2", "--in", "Exodus 1",
                                              "--controls", "5", "--write-study", "s.toml"});
  ASSERT_EQ(written.status, 0) << written.err;
  EXPECT_NE(test::ReadFile(books.dir.path() / "s.toml").find("in = \"Exodus 1\""),
            std::string::npos);
  const nlohmann::json run =
      JsonOf(RunTool(QUOREL_STUDY_PROGRAM, {"run", "s.toml", "--json"}, books.dir.path()));
  EXPECT_EQ(run.at("setup").at("in"), "Exodus 1");
  EXPECT_EQ(run.at("control_max"), 197);
}

// quorel-study count on a text of millions of letters finds what quorel-search counts.
TEST(StudyOfLongTexts, CountAgreesWithTheSearchOnAMadeUpTextOfMillionsOfLetters) {
  TempDir dir;
  std::mt19937 random(21);
  constexpr char16_t kLetters[] = u"\u05EA\u05D5\u05E8\u05D4\u05D0\u05D1";
  const std::u16string letters =
      test::RandomText(2'500'000, [&] { return kLetters[random() % 6]; });
  dir.Write("Long.DSF", test::DataFileBytes(letters));
  const nlohmann::json study = JsonOf(RunTool(
      QUOREL_STUDY_PROGRAM,
      {"count", kTorah, "240000", "250000", "--data", "Long.DSF", "--controls", "2", "--json"},
      dir.path()));
  const ProgramOutcome search =
      RunTool(QUOREL_SEARCH_PROGRAM, {"--data", "Long.DSF", "--count", kTorah, "240000", "250000"},
              dir.path());
  ASSERT_EQ(search.status, 0) << search.err;
  const std::string all = search.out.substr(search.out.rfind("all\t") + 4);
  EXPECT_EQ(std::to_string(study.at("finds").get<std::int64_t>()), all.substr(0, all.find('\t')));
  EXPECT_GT(study.at("finds").get<std::int64_t>(), 0);
  EXPECT_EQ(study.at("setup").at("text_letters"), 2'500'000);
}

// The Tanakh from Debian's files: a study of the whole and of one book, as the search counts.
TEST(StudyOfLongTexts, TheTanakhFromBibleditData) {
  if (!fs::exists(kMorphhb / "Gen.xml")) {
    GTEST_SKIP() << "bibledit-data is not installed (no " << kMorphhb.string() << ")";
  }
  TempDir dir;
  fs::create_directory(dir.path() / "tanakh");
  const ProgramOutcome made =
      RunTool(QUOREL_MKDSF_PROGRAM, {"--osis", kMorphhb.string(), "tanakh"}, dir.path());
  ASSERT_EQ(made.status, 0) << made.err;
  for (const std::vector<std::string>& in :
       {std::vector<std::string>{}, std::vector<std::string>{"--in", "Isaiah"}}) {
    std::vector<std::string> study = {
        "count", kTorah, "1", "100", "--data", "tanakh/Quorel.DSF", "--controls", "2", "--json"};
    std::vector<std::string> search = {"--data", "tanakh/Quorel.DSF", "--count", kTorah, "1",
                                       "100"};
    study.insert(study.end(), in.begin(), in.end());
    search.insert(search.end(), in.begin(), in.end());
    const nlohmann::json counted = JsonOf(RunTool(QUOREL_STUDY_PROGRAM, study, dir.path()));
    const ProgramOutcome searched = RunTool(QUOREL_SEARCH_PROGRAM, search, dir.path());
    ASSERT_EQ(searched.status, 0) << searched.err;
    const std::string all = searched.out.substr(searched.out.rfind("all\t") + 4);
    EXPECT_EQ(std::to_string(counted.at("finds").get<std::int64_t>()),
              all.substr(0, all.find('\t')));
    EXPECT_EQ(counted.at("setup").at("text_letters"), in.empty() ? 1'197'042 : 642'482 - 575'594);
  }
}

}  // namespace
}  // namespace quorel
