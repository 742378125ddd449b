// SPDX-License-Identifier: GPL-3.0-or-later
// quorel-study pairs --control-data FILE: the list studied on other real texts, each beside the
// real text's statistics with its ranks among the real text's re-pairings, which stay all that
// the p-value is computed from.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "random_text.h"
#include "study/pair_permutations.h"
#include "study/run_study.h"
#include "study/study_texts.h"
#include "temp_dir.h"

namespace quorel {
namespace {

using test::DataFileBytes;
using test::ProgramOutcome;
using test::RandomText;
using test::TempDir;

constexpr std::int64_t kRePairings = 400;
constexpr std::uint64_t kSeed = 7;

// Three lines of words of the first six letters, and three texts of those letters.
class PairsControlData : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("Quorel.DSF", DataFileBytes(RandomText(3000, 6, 11)));
    dir_.Write("a.DSF", DataFileBytes(RandomText(3000, 6, 29)));
    dir_.Write("b.DSF", DataFileBytes(RandomText(2500, 6, 30)));
    WriteList("list.txt", {0, 1, 2});
  }
  // The list with line i's first words paired with line second_of[i]'s second words.
  void WriteList(const std::string& name, const std::vector<std::int64_t>& second_of) const {
    std::string list;
    for (std::size_t i = 0; i < second_of.size(); ++i) {
      list +=
          std::string(kFirst[i]) + "  " + kSecond[static_cast<std::size_t>(second_of[i])] + "\n";
    }
    dir_.Write(name, list);
  }
  nlohmann::json Json(std::vector<std::string> arguments) const {
    arguments.emplace_back("--json");
    const ProgramOutcome run = test::RunStudy(dir_.path(), arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    return nlohmann::json::parse(run.out);
  }

  static constexpr const char* kFirst[] = {"אבגד/אבגה", "בגדה", "גדהו"};
  static constexpr const char* kSecond[] = {"דהוא", "הואב", "ואבג/ואבד"};
  TempDir dir_;
};

TEST_F(PairsControlData, EachTextHasTheStatisticsOfItsOwnStudyAndItsRankAmongTheRePairings) {
  const std::vector<std::string> study = {"pairs",          "list.txt", "--permutations", "400",
                                          "--seed",         "7",        "--control-data", "a.DSF",
                                          "--control-data", "b.DSF"};
  const nlohmann::json beside = Json(study);
  const nlohmann::json alone = Json({"pairs", "list.txt", "--permutations", "400", "--seed", "7"});
  // The real text's statistics and ranks are untouched.
  for (const char* key : {"N", "k", "P1", "P2", "permutations"}) {
    EXPECT_EQ(beside.at(key), alone.at(key)) << key;
  }
  ASSERT_EQ(beside.at("control_data").size(), 2u);

  // P1 and P2 of every pairing of the three lines on the real text, each from a study of its own.
  std::map<std::vector<std::int64_t>, nlohmann::json> pairings;
  std::vector<std::int64_t> order = {0, 1, 2};
  do {
    WriteList("pairing.txt", order);
    pairings[order] = Json({"pairs", "pairing.txt"});
  } while (std::next_permutation(order.begin(), order.end()));

  SplitMix64 random(kSeed);
  std::vector<std::vector<std::int64_t>> drawn(kRePairings, std::vector<std::int64_t>(3));
  for (std::vector<std::int64_t>& pairing : drawn) {
    ShuffleLines(pairing, random);
  }
  const std::string files[] = {"a.DSF", "b.DSF"};
  for (std::size_t t = 0; t < 2; ++t) {
    SCOPED_TRACE(files[t]);
    const nlohmann::json& other = beside.at("control_data")[t];
    // What the study gives with that file as the text.
    const nlohmann::json own = Json({"pairs", "list.txt", "--data", files[t]});
    EXPECT_EQ(other.at("file"), files[t]);
    EXPECT_EQ(other.at("letters"), own.at("letters"));
    for (const char* key : {"N", "k", "P1", "P2"}) {
      EXPECT_EQ(other.at(key), own.at(key)) << key;
    }
    // 1 + the re-pairings whose P is at most the text's (ties count against it).
    std::int64_t p1_rank = 1;
    std::int64_t p2_rank = 1;
    for (const std::vector<std::int64_t>& pairing : drawn) {
      p1_rank += pairings.at(pairing).at("P1") <= own.at("P1") ? 1 : 0;
      p2_rank += pairings.at(pairing).at("P2") <= own.at("P2") ? 1 : 0;
    }
    EXPECT_EQ(other.at("P1_rank"), p1_rank);
    EXPECT_EQ(other.at("P2_rank"), p2_rank);
    // The texts were chosen so that P1 and P2 fall among the re-pairings, not beyond them all.
    for (const std::int64_t rank : {p1_rank, p2_rank}) {
      EXPECT_GT(rank, 1);
      EXPECT_LT(rank, kRePairings + 1);
    }
    EXPECT_EQ(other.at("out_of"), kRePairings + 1);
  }
  EXPECT_EQ(beside.at("p_from"),
            "the p-value is computed from the re-pairings of the real text only; the other real "
            "texts are ranked among them, not counted in it");
}

TEST_F(PairsControlData, ThePeoplesReportGivesEachTextALineAndSaysWhatThePValueComesFrom) {
  const ProgramOutcome run = test::RunStudy(
      dir_.path(), {"pairs", "list.txt", "--permutations", "50", "--control-data", "b.DSF"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json own = Json({"pairs", "list.txt", "--data", "b.DSF", "--permutations", "50"});
  const nlohmann::json beside =
      Json({"pairs", "list.txt", "--permutations", "50", "--control-data", "b.DSF"});
  const nlohmann::json& other = beside.at("control_data")[0];
  const std::string line =
      "\n  real text b.DSF (2500 letters): N = " + std::to_string(own.at("N").get<int>()) +
      ", k = " + std::to_string(own.at("k").get<int>()) + ", P1 = ";
  EXPECT_NE(run.out.find(line), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("; P1 rank " + std::to_string(other.at("P1_rank").get<int>()) +
                         " of 51, P2 rank " + std::to_string(other.at("P2_rank").get<int>()) +
                         " of 51 among the re-pairings\n  (the p-value is computed from the "
                         "re-pairings of the real text only; "),
            std::string::npos)
      << run.out;

  // A study file keeps the other texts.
  ASSERT_EQ(test::RunStudy(dir_.path(), {"pairs", "list.txt", "--permutations", "50",
                                         "--control-data", "b.DSF", "--write-study", "s.toml"})
                .status,
            0);
  const ProgramOutcome again = test::RunStudy(dir_.path(), {"run", "s.toml"});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_NE(again.out.find(run.out.substr(run.out.find("P1 = "))), std::string::npos) << again.out;

  // Without re-pairings the statistics stand alone; an unreadable text ends the study.
  const ProgramOutcome plain =
      test::RunStudy(dir_.path(), {"pairs", "list.txt", "--control-data", "b.DSF"});
  EXPECT_NE(plain.out.find("; no re-pairings to rank it among (--permutations)\n"),
            std::string::npos)
      << plain.out;
  const ProgramOutcome missing =
      test::RunStudy(dir_.path(), {"pairs", "list.txt", "--control-data", "none.DSF"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find("quorel-study: --control-data: "), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace quorel
