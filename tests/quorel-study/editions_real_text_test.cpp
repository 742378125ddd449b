// SPDX-License-Identifier: GPL-3.0-or-later
// The Koren Torah (the real text, with its verse index made from the Michigan-Claremont text) and
// the Leningrad Codex's Torah (made from Debian's bibledit-data) side by side: a find near the
// start of Genesis is kept at its place, one across the first difference is broken by it, and
// the differences add up to the totals the README gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "program_runner.h"
#include "temp_dir.h"

namespace quorel {
namespace {

namespace fs = std::filesystem;
using test::ProgramOutcome;
using test::TempDir;

const fs::path kShared = QUOREL_SHARED_DATA;
const fs::path kMorphhb = "/usr/share/bibledit/sources/morphhb";
// תורה in UTF-8.
const std::string kTorah = "\xD7\xAA\xD7\x95\xD7\xA8\xD7\x94";

class TwoTorahs : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!fs::exists(kShared / "Quorel.DSF") || !fs::exists(kShared / "mc" / "genesis.mc.txt")) {
      skip_ = "the real text and its Michigan-Claremont text are not in " + kShared.string();
      return;
    }
    if (!fs::exists(kMorphhb / "Gen.xml")) {
      skip_ = "bibledit-data is not installed (no " + kMorphhb.string() + ")";
      return;
    }
    dir_ = new TempDir;
    std::ofstream torah(dir_->path() / "torah.mc.txt", std::ios::binary);
    for (const char* book : {"genesis", "exodus", "leviticus", "numbers", "deuteronomy"}) {
      std::ifstream in(kShared / "mc" / (std::string(book) + ".mc.txt"), std::ios::binary);
      torah << in.rdbuf();
    }
    torah.close();
    fs::create_directory(dir_->path() / "koren");
    fs::create_directory(dir_->path() / "leningrad");
    made_ = Run(QUOREL_MKDSF_PROGRAM, {"--mc", "torah.mc.txt", "koren"});
    if (made_.status == 0) {
      made_ = Run(QUOREL_MKDSF_PROGRAM,
                  {"--osis", "--books", "Genesis-Deuteronomy", kMorphhb.string(), "leningrad"});
    }
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  void SetUp() override {
    if (!skip_.empty()) {
      GTEST_SKIP() << skip_;
    }
    ASSERT_EQ(made_.status, 0) << made_.err;
  }

  static ProgramOutcome Run(const char* program, const std::vector<std::string>& arguments,
                            const std::string& folder = "") {
    return test::Run(test::Call(program, arguments, dir_->path() / folder));
  }
  // The finds of תורה at `skip` in the Koren Torah, each followed into the Leningrad one.
  static std::vector<nlohmann::json> Compared(int skip) {
    const ProgramOutcome run = Run(QUOREL_SEARCH_PROGRAM,
                                   {"--json", "--compare", "../leningrad/Quorel.DSF", kTorah,
                                    std::to_string(skip), std::to_string(skip)},
                                   "koren");
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<nlohmann::json> finds;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
      finds.push_back(nlohmann::json::parse(line));
    }
    return finds;
  }

  static inline TempDir* dir_ = nullptr;
  static inline std::string skip_;
  static inline ProgramOutcome made_;
};

TEST_F(TwoTorahs, AFindNearTheStartOfGenesisIsKeptAtItsPlace) {
  const std::vector<nlohmann::json> finds = Compared(50);
  ASSERT_FALSE(finds.empty());
  EXPECT_EQ(finds[0].at("position"), 6);
  EXPECT_EQ(finds[0].at("from"), "Genesis 1:1");
  EXPECT_EQ(finds[0].at("other"), (nlohmann::json{{"kept", true}, {"position", 6}, {"skip", 50}}));
}

TEST_F(TwoTorahs, AFindAcrossTheVavOfGenesis4_13IsBrokenByIt) {
  const std::vector<nlohmann::json> finds = Compared(1017);
  const auto find = std::find_if(finds.begin(), finds.end(),
                                 [](const nlohmann::json& f) { return f.at("position") == 2214; });
  ASSERT_NE(find, finds.end());
  EXPECT_EQ(find->at("other").at("kept"), false);
  // Koren writes a vav at 4771 (Genesis 4:13) that the Leningrad Codex leaves out.
  EXPECT_EQ(find->at("other").at("differences"),
            nlohmann::json::parse(R"([{"position": 4771, "letters": "ו", "verse": "Genesis 4:13",
                                       "other_position": 4771, "other_letters": "",
                                       "other_verse": "Genesis 4:13"}])"));
}

TEST_F(TwoTorahs, TheEditionsDifferIn137PlacesBookByBook) {
  const ProgramOutcome run =
      Run(QUOREL_STUDY_PROGRAM, {"editions", "--json", "koren/Quorel.DSF", "leningrad/Quorel.DSF"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json editions = nlohmann::json::parse(run.out);
  EXPECT_EQ(editions.at("a").at("letters"), 304805);
  EXPECT_EQ(editions.at("b").at("letters"), 304850);
  EXPECT_EQ(editions.at("differences").size(), 137u);
  EXPECT_EQ(editions.at("all"),
            (nlohmann::json{{"only_in_a", 42}, {"only_in_b", 87}, {"changed", 8}}));
  EXPECT_EQ(
      editions.at("books")[0],
      (nlohmann::json{{"book", "Genesis"}, {"only_in_a", 8}, {"only_in_b", 13}, {"changed", 3}}));
}

}  // namespace
}  // namespace quorel
