// SPDX-License-Identifier: GPL-3.0-or-later
// quorel-study count and pair --control-data FILE: another real text studied beside the real one,
// each on its own line with its rank among the shuffled controls, the p-value untouched; through
// shards and their merge too.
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

using test::ProgramOutcome;
using test::TempDir;

// שלום and אמת in UTF-8.
const std::string kShalom = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";
const std::string kEmet = "\xD7\x90\xD7\x9E\xD7\xAA";

// Quorel.DSF, its copy, and another text of the same length.
struct Texts {
  TempDir dir;
  Texts() {
    const std::u16string real = test::RandomText(20000, 22, 2024);
    dir.Write("Quorel.DSF", test::DataFileBytes(real));
    dir.Write("copy.DSF", test::DataFileBytes(real));
    dir.Write("other.DSF", test::DataFileBytes(test::RandomText(20000, 22, 7)));
  }
  ProgramOutcome Study(const std::string& arguments) const {
    return test::Run(test::Call(QUOREL_STUDY_PROGRAM, test::Words(arguments), dir.path()));
  }
};

std::string FirstLine(const std::string& text) {
  return text.substr(0, text.find('\n'));
}

TEST(QuorelStudyControlData, EachOtherRealTextGetsItsLineAndRankAndThePValueStaysTheControls) {
  const Texts texts;
  for (const std::string& study :
       {"count --controls 39 " + kEmet + " 1 300",
        "pair --controls 19 " + kShalom + " " + kEmet + " --min 2 --max 150"}) {
    SCOPED_TRACE(study);
    const ProgramOutcome alone = texts.Study(study);
    const ProgramOutcome beside =
        texts.Study(study + " --control-data copy.DSF --control-data other.DSF");
    ASSERT_EQ(beside.status, 0) << beside.err;
    // The real text's line is the same, and below it one line per other text, then the note.
    EXPECT_EQ(FirstLine(beside.out), FirstLine(alone.out));
    const std::string lines = beside.out.substr(beside.out.find('\n') + 1);
    EXPECT_TRUE(lines.starts_with("  real text copy.DSF (20000 letters): ")) << lines;
    EXPECT_NE(lines.find("\n  real text other.DSF (20000 letters): "), std::string::npos);
    EXPECT_TRUE(
        lines.ends_with("  (the p-value is computed from the shuffled controls only; the "
                        "other real texts are ranked among them, not counted in it)\n"))
        << lines;

    const nlohmann::json json = nlohmann::json::parse(
        texts.Study(study + " --json --control-data copy.DSF --control-data other.DSF").out);
    const nlohmann::json plain = nlohmann::json::parse(texts.Study(study + " --json").out);
    EXPECT_EQ(json.at("p"), plain.at("p"));
    EXPECT_EQ(json.at("rank"), plain.at("rank"));
    ASSERT_EQ(json.at("control_data").size(), 2u);
    // A copy of the real text stands where the real text stands among the controls.
    EXPECT_EQ(json.at("control_data")[0].at("rank"), json.at("rank"));
    EXPECT_EQ(json.at("control_data")[0].at("rank_of"), json.at("controls").get<int>() + 1);
    EXPECT_EQ(json.at("control_data")[1].at("file"), "other.DSF");
    // The line says the same rank, out of the controls and the real text.
    const std::string rank = "; rank " + json.at("control_data")[0].at("rank").dump() + " of " +
                             std::to_string(json.at("controls").get<int>() + 1) +
                             " among the shuffled controls (1 + ";
    EXPECT_NE(lines.find("real text copy.DSF (20000 letters): "), std::string::npos);
    EXPECT_NE(lines.substr(0, lines.find('\n') + 1).find(rank), std::string::npos)
        << rank << " not in " << lines;
  }
}

// With --fold-finals the other real texts are read as the real one is, final forms folded: a
// copy of a text thick with final mems finds the word as often as the real text does.
TEST(QuorelStudyControlData, TheOtherTextsAreFoldedAsTheRealOneIs) {
  TempDir dir;
  std::mt19937 random(5);
  const std::u16string letters = test::RandomText(3000, [&] {
    return u"\u05D0\u05D1\u05DE\u05DD"[random() % 4];  // alef, bet, mem, final mem
  });
  dir.Write("Quorel.DSF", test::DataFileBytes(letters));
  dir.Write("copy.DSF", test::DataFileBytes(letters));
  const std::string mem_bet = "\xD7\x9E\xD7\x91";
  std::vector<std::int64_t> finds;
  for (const std::string fold : {"", " --fold-finals"}) {
    SCOPED_TRACE(fold);
    const ProgramOutcome run =
        test::Run(test::Call(QUOREL_STUDY_PROGRAM,
                             test::Words("count --json --controls 3 --control-data copy.DSF " +
                                         mem_bet + " 1 20" + fold),
                             dir.path()));
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json.at("control_data")[0].at("finds"), json.at("finds"));
    EXPECT_EQ(json.at("control_data")[0].at("expected"), json.at("expected"));
    finds.push_back(json.at("finds").get<std::int64_t>());
  }
  ASSERT_EQ(finds.size(), 2U);
  EXPECT_GT(finds[1], finds[0]);  // folding finds the word where a final mem stands
}

TEST(QuorelStudyControlData, AStudyFileKeepsTheOtherTextsAndRunsThemAgain) {
  const Texts texts;
  std::filesystem::create_directory(texts.dir.path() / "studies");
  for (const std::string& study :
       {"count --controls 19 " + kEmet + " 1 300",
        "pair --controls 9 " + kShalom + " " + kEmet + " --min 2 --max 150"}) {
    SCOPED_TRACE(study);
    const std::string typed = study + " --control-data other.DSF --control-data copy.DSF";
    const ProgramOutcome one = texts.Study(typed);
    ASSERT_EQ(one.status, 0) << one.err;
    ASSERT_EQ(texts.Study(typed + " --write-study studies/s.toml").status, 0);
    // Paths are written as seen from the study file's folder.
    const std::string file = test::ReadFile(texts.dir.path() / "studies" / "s.toml");
    EXPECT_NE(file.find("\ncontrol_data = [\"../other.DSF\", \"../copy.DSF\"]\n"),
              std::string::npos)
        << file;
    const ProgramOutcome run = texts.Study("run studies/s.toml");
    ASSERT_EQ(run.status, 0) << run.err;
    // The same figures and ranks; the lines name the files as the study file's folder gives them.
    std::string expected = one.out;
    for (const std::string name : {"other.DSF", "copy.DSF"}) {
      const std::size_t at = expected.find("real text " + name);
      ASSERT_NE(at, std::string::npos) << expected;
      expected.replace(at, 10 + name.size(), "real text studies/../" + name);
    }
    EXPECT_EQ(run.out.substr(0, expected.size()), expected);
  }
  // A cluster study has no other real texts.
  const ProgramOutcome cluster =
      texts.Study("cluster " + kEmet + " 1 20 --also " + kShalom + " --control-data other.DSF");
  EXPECT_EQ(cluster.status, 2);
  EXPECT_TRUE(cluster.err.starts_with("quorel-study: --control-data is for count, pair and pairs"))
      << cluster.err;
}

TEST(QuorelStudyControlData, ShardsCarryTheOtherTextsAndAMissingOneIsRefused) {
  const Texts texts;
  const std::string study = "count --controls 40 --control-data other.DSF " + kEmet + " 1 200";
  const ProgramOutcome one = texts.Study(study);
  ASSERT_EQ(texts.Study(study + " --shard 1/2 -o p1.json").status, 0);
  ASSERT_EQ(texts.Study(study + " --shard 2/2 -o p2.json").status, 0);
  const ProgramOutcome merged = texts.Study("merge p1.json p2.json");
  EXPECT_EQ(merged.status, 0) << merged.err;
  EXPECT_EQ(merged.out, one.out);

  const ProgramOutcome missing =
      texts.Study("count --controls 5 --control-data none.DSF " + kEmet + " 1 20");
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.out, "");
  EXPECT_TRUE(missing.err.starts_with(
      "quorel-study: --control-data: The letter text could not be loaded: none.DSF"))
      << missing.err;
}

}  // namespace
}  // namespace quorel
