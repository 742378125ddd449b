// SPDX-License-Identifier: GPL-3.0-or-later
// What quorel-study and quorel-search tell about what they searched: every count in a cluster's
// matrix, the data file's positions of a range's finds, one skip limit for both programs, one
// meaning of a rank, each pair of a list once, and the range named wherever a result is.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "program_runner.h"
#include "temp_dir.h"
#include "text/utf.h"

namespace quorel {
namespace {

namespace fs = std::filesystem;
using test::ProgramOutcome;
using test::TempDir;

ProgramOutcome RunIn(const TempDir& dir, const fs::path& program,
                     const std::vector<std::string>& arguments) {
  return test::Run(test::Call(program, arguments, dir.path()));
}

nlohmann::json JsonOf(const ProgramOutcome& run) {
  EXPECT_EQ(run.status, 0) << run.err;
  return nlohmann::json::parse(run.out, nullptr, false);
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A data file of `letters` with a verse index of one verse a book: Genesis from 1, Exodus from
// `exodus`, Leviticus from `leviticus`.
void WriteBooks(const TempDir& dir, const std::u16string& letters, int exodus, int leviticus) {
  dir.Write("Quorel.DSF", test::DataFileBytes(letters));
  dir.Write("Quorel.verses",
            test::VerseIndexFile("Genesis 1 1 1\nExodus 1 1 " + std::to_string(exodus) +
                                     "\nLeviticus 1 1 " + std::to_string(leviticus) + "\n",
                                 static_cast<std::int64_t>(letters.size())));
}

void Put(std::u16string& letters, std::u16string_view word, int start, int skip) {
  for (std::size_t j = 0; j < word.size(); ++j) {
    letters[static_cast<std::size_t>(start - 1 + static_cast<int>(j) * skip)] = word[j];
  }
}

// Seven bets between alefs: the key (seven bets at skip 1) and its companion alef-bet make a box
// of eight letters, in which alef-bet stands 7 times (the alef with each bet), more
// than the six finds a matrix legend lists. quorel-matrix shows the same box with the same count
// and the same column numbers.
TEST(StudyReports, AClustersCountsAreEveryFindInItsMatrix) {
  TempDir dir;
  const std::u16string key(7, u'\u05D1');
  dir.Write("Quorel.DSF", test::DataFileBytes(std::u16string(100, u'\u05D0') + key +
                                              std::u16string(100, u'\u05D0')));
  const std::string alef_bet = "\xD7\x90\xD7\x91";
  const std::vector<std::string> study = {"cluster", Utf16ToUtf8(key), "1",          "1",
                                          "--also",  alef_bet,         "--also-max", "1"};
  const nlohmann::json json = [&] {
    std::vector<std::string> arguments = study;
    arguments.emplace_back("--json");
    return JsonOf(RunIn(dir, QUOREL_STUDY_PROGRAM, arguments));
  }();
  const nlohmann::json& best = json.at("best");
  ASSERT_EQ(best.at("figures").size(), 2U) << json.dump();
  EXPECT_EQ(best.at("figures")[1].at("count"), 7) << json.dump();
  EXPECT_EQ(best.at("area"), 8);

  const ProgramOutcome text = RunIn(dir, QUOREL_STUDY_PROGRAM, study);
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_TRUE(Contains(text.out, " " + alef_bet + " 7 (expected ")) << text.out;

#ifdef QUOREL_MATRIX_PROGRAM
  const ProgramOutcome matrix =
      RunIn(dir, QUOREL_MATRIX_PROGRAM,
            {"--cluster", "--also", alef_bet, "--also-max", "1",
             std::to_string(best.at("skip").get<int>()),
             std::to_string(best.at("position").get<int>()), Utf16ToUtf8(key)});
  ASSERT_EQ(matrix.status, 0) << matrix.err;
  EXPECT_TRUE(Contains(matrix.out, alef_bet + ": 7 in the matrix")) << matrix.out;
  const std::string first_column = std::to_string(best.at("first_column").get<int>());
  EXPECT_TRUE(Contains(matrix.out, "columns " + first_column + " to ")) << matrix.out;
#else
  const std::string first_column = std::to_string(best.at("first_column").get<int>());
#endif
  EXPECT_TRUE(Contains(text.out, ", column " + first_column + " (counted from 1)")) << text.out;
}

// A pair and a distance studied in a range tell their finds at the data file's positions, as a
// cluster does: the range's letters are a text of their own, counted from its first.
TEST(StudyReports, ARangesFindsAreToldAtTheDataFilesPositions) {
  TempDir dir;
  std::u16string letters(600, u'\u05E1');
  const std::u16string first = u"\u05D0\u05D1\u05D2\u05D3";   // אבגד
  const std::u16string second = u"\u05D4\u05D5\u05D6\u05D7";  // הוזח
  Put(letters, first, 331, 3);
  Put(letters, second, 352, 2);
  WriteBooks(dir, letters, 301, 501);
  const std::string one = Utf16ToUtf8(first);
  const std::string two = Utf16ToUtf8(second);
  for (const std::vector<std::string>& in :
       {std::vector<std::string>{}, std::vector<std::string>{"--in", "Exodus"}}) {
    SCOPED_TRACE(in.empty() ? "whole" : "in Exodus");
    std::vector<std::string> pair = {"pair", one, two, "--min", "1", "--max", "5", "--json"};
    pair.insert(pair.end(), in.begin(), in.end());
    const nlohmann::json closest = JsonOf(RunIn(dir, QUOREL_STUDY_PROGRAM, pair)).at("closest");
    EXPECT_EQ(closest.at("first").at("start"), 331);
    EXPECT_EQ(closest.at("second").at("start"), 352);

    std::vector<std::string> distance = {"distance", one, two, "--family", "0,0,0", "--json"};
    distance.insert(distance.end(), in.begin(), in.end());
    const nlohmann::json members =
        JsonOf(RunIn(dir, QUOREL_STUDY_PROGRAM, distance)).at("family").at("members");
    // Positions from 0, as distance tells them.
    ASSERT_FALSE(members[0].empty());
    EXPECT_EQ(members[0][0].at("start"), 330);
    ASSERT_FALSE(members[1].empty());
    EXPECT_EQ(members[1][0].at("start"), 351);
  }
}

// One rule for both programs wherever the window's corrections do not apply (a range, or a text
// given with --data): 1 <= MIN <= MAX <= a tenth of the letters searched, else exit status 2 and
// one sentence naming the limit, never a search of skips that were not asked for. Exodus is a
// verse of 6 letters, too short for any skip; Leviticus 200 letters, skips 1 to 20.
TEST(StudyReports, BothProgramsKeepToOneSkipLimitAndSayIt) {
  TempDir dir;
  std::u16string letters(106, u'\u05D0');
  Put(letters, u"\u05DC\u05D0", 101, 1);  // לא at skip 1 in Exodus
  letters += std::u16string(200, u'\u05D1');
  WriteBooks(dir, letters, 101, 107);
  dir.Write("Other.DSF", test::DataFileBytes(std::u16string(95, u'\u05D1')));
  const std::string lo = "\xD7\x9C\xD7\x90";
  const std::string bet_bet = "\xD7\x91\xD7\x91";
  struct Case {
    std::vector<std::string> where;
    std::string word, min, max;
    std::string refusal;  // empty: searched
  };
  const Case cases[] = {
      {{"--in", "Exodus"},
       lo,
       "1",
       "1",
       "no skip can be searched: the largest skip in a text of 6 letters is a tenth of them, 0"},
      {{"--in", "Leviticus"},
       bet_bet,
       "1",
       "21",
       "MAX must be a whole number from 1 to 20 (the largest skip in a text of 200 letters is a "
       "tenth of them, 20), not \"21\""},
      {{"--in", "Leviticus"},
       bet_bet,
       "21",
       "30",
       "MIN must be a whole number from 1 to 20 (the largest skip in a text of 200 letters is a "
       "tenth of them, 20), not \"21\""},
      {{"--in", "Leviticus"},
       bet_bet,
       "5",
       "4",
       "MAX must be a whole number from 5 to 20 (the largest skip in a text of 200 letters is a "
       "tenth of them, 20), not \"4\""},
      {{"--data", "Other.DSF"},
       bet_bet,
       "1",
       "10",
       "MAX must be a whole number from 1 to 9 (the largest skip in a text of 95 letters is a "
       "tenth of them, 9), not \"10\""},
      {{"--in", "Leviticus"}, bet_bet, "1", "20", ""},
      {{"--data", "Other.DSF"}, bet_bet, "1", "9", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where[1] + " " + c.min + ".." + c.max);
    std::vector<std::string> search = c.where;
    search.insert(search.end(), {"--count", c.word, c.min, c.max});
    std::vector<std::string> study = {"count", c.word, c.min, c.max, "--json"};
    study.insert(study.end(), c.where.begin(), c.where.end());
    const ProgramOutcome searched = RunIn(dir, QUOREL_SEARCH_PROGRAM, search);
    const ProgramOutcome studied = RunIn(dir, QUOREL_STUDY_PROGRAM, study);
    if (!c.refusal.empty()) {
      EXPECT_EQ(searched.status, 2);
      EXPECT_EQ(searched.err, c.refusal + "\n");
      EXPECT_EQ(searched.out, "");
      EXPECT_EQ(studied.status, 2);
      EXPECT_EQ(studied.err, "quorel-study: " + c.refusal + "\n");
      continue;
    }
    ASSERT_EQ(searched.status, 0) << searched.err;
    EXPECT_EQ(searched.err, "Done.\n");
    const std::string all = searched.out.substr(searched.out.rfind("all\t") + 4);
    EXPECT_EQ(all.substr(0, all.find('\t')),
              std::to_string(JsonOf(studied).at("finds").get<std::int64_t>()));
  }
}

// A rank counts what p counts, 1 + the controls at least as extreme (ties against the text), and
// says so. A text of one letter: every control is the text itself, so all of them tie.
TEST(StudyReports, ARankCountsTiesAsPDoesAndSaysWhatItCounts) {
  TempDir dir;
  dir.Write("Quorel.DSF", test::DataFileBytes(std::u16string(200, u'\u05D1')));
  const std::string bet_bet = "\xD7\x91\xD7\x91";
  const ProgramOutcome count =
      RunIn(dir, QUOREL_STUDY_PROGRAM, {"count", bet_bet, "1", "3", "--controls", "9"});
  ASSERT_EQ(count.status, 0) << count.err;
  EXPECT_TRUE(Contains(count.out, "; rank 10 of 10 (1 + 9 controls with at least as many), p = 1"))
      << count.out;
  const ProgramOutcome pair =
      RunIn(dir, QUOREL_STUDY_PROGRAM,
            {"pair", bet_bet, bet_bet, "--min", "1", "--max", "3", "--controls", "9", "--json"});
  const nlohmann::json json = JsonOf(pair);
  EXPECT_EQ(json.at("rank"), 10);
  EXPECT_EQ(json.at("at_most_as_small"), 9);
  EXPECT_DOUBLE_EQ(json.at("p").get<double>(), 1.0);
}

// A form given twice on one side of a list's line is one form: the line holds one pair.
TEST(StudyReports, AFormGivenTwiceIsCountedOnce) {
  TempDir dir;
  std::u16string letters(3000, u'\u05E1');
  for (int k = 0; k < 30; ++k) {
    Put(letters, u"\u05DE\u05E9\u05D4", 11 + 97 * k, 1 + k % 7);               // משה
    Put(letters, u"\u05D0\u05D4\u05E8\u05E0", 40 + 97 * k, 1 + (k * 3) % 11);  // אהרנ
  }
  dir.Write("Quorel.DSF", test::DataFileBytes(letters));
  const std::string moshe = "\xD7\x9E\xD7\xA9\xD7\x94";
  const std::string aharon = "\xD7\x90\xD7\x94\xD7\xA8\xD7\x9F";
  dir.Write("once.txt", moshe + " " + aharon + "\n");
  dir.Write("twice.txt", moshe + "/" + moshe + " " + aharon + "\n");
  const nlohmann::json once =
      JsonOf(RunIn(dir, QUOREL_STUDY_PROGRAM, {"pairs", "once.txt", "--json"}));
  const nlohmann::json twice =
      JsonOf(RunIn(dir, QUOREL_STUDY_PROGRAM, {"pairs", "twice.txt", "--json"}));
  EXPECT_EQ(twice.at("pairs").size(), 1U) << twice.dump();
  EXPECT_EQ(twice.at("pairs"), once.at("pairs"));
  EXPECT_EQ(twice.at("N"), once.at("N"));
}

// A count in a range names the range in its line and in its picture, not only in its JSON.
TEST(StudyReports, ACountInARangeNamesItInItsLineAndPicture) {
  TempDir dir;
  WriteBooks(dir, std::u16string(100, u'\u05D0') + std::u16string(200, u'\u05D1'), 101, 201);
  std::vector<std::string> arguments = {"count", "\xD7\x91\xD7\x91", "1",          "2",
                                        "--in",  "Exodus",           "--controls", "3"};
#ifdef QUOREL_STUDY_DRAWS_PICTURES
  arguments.insert(arguments.end(), {"--plot", "count.svg"});
#endif
  const ProgramOutcome run = RunIn(dir, QUOREL_STUDY_PROGRAM, arguments);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string range = " in Exodus (its 100 letters from position 101)";
  EXPECT_TRUE(Contains(run.out, "skips 1.." + std::string("2") + range + ": ")) << run.out;
#ifdef QUOREL_STUDY_DRAWS_PICTURES
  EXPECT_TRUE(Contains(test::ReadFile(dir.path() / "count.svg"), range));
#endif
}

}  // namespace
}  // namespace quorel
