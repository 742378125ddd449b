// SPDX-License-Identifier: GPL-3.0-or-later
// End-to-end checks of quorel-study on small texts made here: shards run side by side and merged
// give what one run gives, and bad input, full disks and Ctrl-C are reported as such.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "device_nodes.h"
#include "program_runner.h"
#include "random_text.h"
#include "scan/direct_scan.h"
#include "study/control_text.h"
#include "temp_dir.h"
#include "text/utf.h"

namespace quorel {
namespace {

using test::Call;
using test::ProgramOutcome;
using test::RunningProgram;
using test::TempDir;
using test::Words;

// The 22 letters in alphabet order, without final forms; callers index it modulo 22, so the
// terminating zero is never read.
constexpr char16_t kAlefBet[] = u"אבגדהוזחטיכלמנסעפצקרשת";
const std::string kProgram = QUOREL_STUDY_PROGRAM;
// שלום and אמת in UTF-8.
const std::string kShalom = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";
const std::string kEmet = "\xD7\x90\xD7\x9E\xD7\xAA";

// A folder with Quorel.DSF: `length` random letters.
// Writes `length` random letters as the data file, and gives them.
std::u16string WriteRandomText(const TempDir& dir, std::size_t length) {
  // The seed is fixed, so every call with the same length writes the same text, and outcomes that
  // the tests compare or count stay the same from run to run.
  const std::u16string letters = test::RandomText(length, 22, 2024);
  dir.Write("Quorel.DSF", test::DataFileBytes(letters));
  return letters;
}

// Builds the invocation without starting it, so a test can either run it to the end through Study
// or start it in the background as a RunningProgram, as the shard and Ctrl-C tests do.
test::Invocation StudyCall(const TempDir& dir, const std::string& arguments) {
  return Call(kProgram, Words(arguments), dir.path());
}

ProgramOutcome Study(const TempDir& dir, const std::string& arguments) {
  return test::Run(StudyCall(dir, arguments));
}

// For each study kind and each output form, the four shards' merged result must match byte for
// byte what one unsharded run prints.
TEST(QuorelStudyCli, FourShardsSideBySideMergeIntoOneRun) {
  TempDir dir;
  WriteRandomText(dir, 20000);
  const std::vector<std::string> studies = {
      "count --both --controls 41 --seed 9 " + kEmet + " 1 300",
      "pair --controls 23 " + kShalom + " " + kEmet + " --min 2 --max 150",
      "cluster --both --controls 17 --seed 4 --top 3 " + kEmet + " 2 100 --also " + kShalom +
          " --also-max 120",
  };
  for (const std::string& study : studies) {
    // The empty suffix checks the plain report and " --json" the JSON report; the same suffix is
    // given to merge, so merge prints in the form the single run used.
    for (const std::string output : {"", " --json"}) {
      const ProgramOutcome one = Study(dir, study + output);
      ASSERT_EQ(one.status, 0) << one.err;
      std::vector<std::unique_ptr<RunningProgram>> shards;
      // All four shards are started before any is waited for, so they really run at the same time
      // in the same folder.
      for (int part = 1; part <= 4; ++part) {
        shards.push_back(std::make_unique<RunningProgram>(
            StudyCall(dir, study + " --threads 1 --shard " + std::to_string(part) + "/4 -o part" +
                               std::to_string(part) + ".json")));
      }
      for (const std::unique_ptr<RunningProgram>& shard : shards) {
        const ProgramOutcome done = shard->Finish();
        ASSERT_EQ(done.status, 0) << done.err;
      }
      // The parts are named out of order, so the result must not depend on the order of the files
      // given to merge.
      const ProgramOutcome merged =
          Study(dir, "merge" + output + " part3.json part1.json part4.json part2.json");
      EXPECT_EQ(merged.status, 0) << merged.err;
      // Besides matching stdout, a merge of a complete set of parts must print nothing on stderr.
      EXPECT_EQ(merged.out, one.out);
      EXPECT_EQ(merged.err, "");
    }
  }
}

TEST(QuorelStudyCli, AShardWritesItsPartialToStdout) {
  TempDir dir;
  WriteRandomText(dir, 5000);
  // Without -o, the shard's partial result goes to stdout. With 10 controls in 2 shards, shard 2
  // starts at the 0-based control 5, which is what "first":5 checks.
  const ProgramOutcome shard = Study(dir, "count --controls 10 --shard 2/2 " + kEmet + " 1 50");
  EXPECT_EQ(shard.status, 0) << shard.err;
  EXPECT_EQ(shard.out.rfind("{\"controls\":10,", 0), 0U) << shard.out;
  EXPECT_NE(shard.out.find("\"shard\":\"2/2\""), std::string::npos);
  EXPECT_NE(shard.out.find("\"first\":5,"), std::string::npos);
}

TEST(QuorelStudyCli, MergeSaysWhatIsMissingOrWrong) {
  TempDir dir;
  WriteRandomText(dir, 5000);
  const std::string study = "count --controls 8 " + kEmet + " 1 50";
  for (const std::string part : {"1", "2"}) {
    // The two halves of an 8-control study: part 1 holds controls 0 to 3 and part 2 holds 4 to 7.
    ASSERT_EQ(Study(dir, study + " --shard " + part + "/2 -o " + part + ".json").status, 0);
  }
  // The same shard of the same command with a different seed is a different study, so merging it
  // with 1.json must be refused.
  ASSERT_EQ(Study(dir, study + " --seed 2 --shard 2/2 -o other.json").status, 0);
  std::filesystem::create_directory(dir.path() / "folder.json");
  // A FIFO without a writer would block any read. The expected message shows merge rejects it by
  // file type instead of opening it.
  ASSERT_EQ(mkfifo((dir.path() / "pipe.json").c_str(), 0600), 0);  // no writer: never ends

  // One half of the study is not an error of input: exit status 4, an INCOMPLETE line on stdout
  // and the count of controls held on stderr.
  const ProgramOutcome half = Study(dir, "merge 1.json");
  EXPECT_EQ(half.status, 4);
  EXPECT_EQ(half.out.rfind("INCOMPLETE (4 of 8 controls done", 0), 0U) << half.out;
  EXPECT_NE(half.err.find("the parts hold 4 of the study's 8 controls;"), std::string::npos)
      << half.err;
  // A study of one control whose one part holds none of it.
  ASSERT_EQ(Study(dir, "count --controls 1 " + kEmet + " 1 50 --shard 1/2 -o none.json").status, 0);
  // One control split in two shards leaves shard 1 empty, and the message says "control",
  // singular, for a study of 1.
  const ProgramOutcome none = Study(dir, "merge none.json");
  EXPECT_EQ(none.status, 4);
  EXPECT_NE(none.err.find("the parts hold 0 of the study's 1 control;"), std::string::npos)
      << none.err;

  struct Case {
    std::string files;
    std::string message;
  };
  // Each case is refused with status 2 and empty stdout. The message is checked as a prefix only,
  // so the program may add detail after it.
  const Case cases[] = {
      {"1.json 1.json", "quorel-study: 1.json: control 0 lies in two parts\n"},
      {"1.json other.json", "quorel-study: other.json: the parts are not of the same study"},
      {"missing.json", "quorel-study: could not open missing.json\n"},
      {"1.json folder.json",
       "quorel-study: could not read folder.json: it is not a regular file\n"},
      {"1.json pipe.json", "quorel-study: could not read pipe.json: it is not a regular file\n"},
      {"Quorel.DSF",
       "quorel-study: Quorel.DSF is not JSON: not a partial result of quorel-study\n"},
  };
  // rfind(message, 0) == 0 is the starts-with test: it finds the message only at offset 0.
  for (const Case& c : cases) {
    const ProgramOutcome run = Study(dir, "merge " + c.files);
    EXPECT_EQ(run.status, 2) << c.files;
    EXPECT_EQ(run.err.rfind(c.message, 0), 0U) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

// A part with one piece of its text replaced, as a hand or a faulty program could leave it.
std::string Edited(std::string part, const std::string& from, const std::string& to) {
  // Only the first occurrence is replaced. If the text is missing, the test fails but the part is
  // returned unchanged, so the remaining cases still run.
  const std::size_t at = part.find(from);
  EXPECT_NE(at, std::string::npos) << from << " not in " << part;
  return at == std::string::npos ? part : part.replace(at, from.size(), to);
}

TEST(QuorelStudyCli, MergeRefusesPartsThatNoRunCouldHaveWritten) {
  TempDir dir;
  WriteRandomText(dir, 5000);
  const std::string study = "count --controls 8 " + kEmet + " 1 50";
  for (const std::string part : {"1", "2"}) {
    ASSERT_EQ(Study(dir, study + " --shard " + part + "/2 -o " + part + ".json").status, 0);
  }
  const std::string second = test::ReadFile(dir.path() / "2.json");
  // Part 2's list of entries starts with control 4. The text after "[[4," up to the first ']' is
  // that control's count, and the next line rebuilds the whole entry "[4,<count>]".
  const std::string value = second.substr(second.find("[[4,") + 4);
  const std::string four = "[4," + value.substr(0, value.find(']')) + "]";
  struct Case {
    std::string from;
    std::string to;
    std::string why;
  };
  // Every edit leaves well-formed JSON that no run could have written: 2^63 is one past the
  // largest int64, shard 2/2 of 8 controls starts at 4, and "2/3" does not fit the part's first
  // and end.
  const Case cases[] = {
      {four, "[4,null]", "a count with no value"},
      {four, "[4,9223372036854775808]", "2^63, which wraps"},
      {four, "[4,-5]", "a negative count"},
      {four, "[3,5]", "a control below the part's first"},
      {four, four.substr(0, four.size() - 1) + ",9]", "an entry of three numbers"},
      {four, "[4]", "an entry of one number"},
      {four, "[\"4\"," + four.substr(3), "an index in quotes"},
      {four, "4", "an entry that is no list"},
      {"\"first\":4", "\"first\":3", "a first that is not its shard's"},
      {"\"shard\":\"2/2\"", "\"shard\":\"2/3\"", "a shard that does not match first and end"},
  };
  for (const Case& c : cases) {
    dir.Write("edited.json", Edited(second, c.from, c.to));
    const ProgramOutcome run = Study(dir, "merge 1.json edited.json");
    // Damage is reported with status 2 and no output, before any merged result is written.
    EXPECT_EQ(run.status, 2) << c.why;
    EXPECT_EQ(run.err.rfind("quorel-study: edited.json holds a damaged partial result", 0), 0U)
        << c.why << ": " << run.err;
    EXPECT_EQ(run.out, "") << c.why;
  }
  // The same study and controls, but what the real text gave was changed.
  const std::string finds = second.substr(second.find("\"finds\":"));
  // Replaces "finds":<value>, cut at the next '}', with a different count. The part stays
  // otherwise valid, so merge gets past its damage checks and fails only on comparing it with
  // 1.json's real-text result.
  dir.Write("edited.json", Edited(second, finds.substr(0, finds.find('}')), "\"finds\":987654"));
  const ProgramOutcome real = Study(dir, "merge 1.json edited.json");
  EXPECT_EQ(real.status, 2);
  EXPECT_EQ(real.err.rfind("quorel-study: edited.json: the parts disagree on what the real text "
                           "gave",
                           0),
            0U)
      << real.err;
}

TEST(QuorelStudyCli, MergeWritesThePartsItHoldsWhateverTheirOrder) {
  TempDir dir;
  WriteRandomText(dir, 5000);
  // 9 controls in 3 shards: part 1 holds 0 to 2, part 2 holds 3 to 5 and part 3 holds 6 to 8.
  const std::string study = "count --controls 9 " + kEmet + " 1 50";
  for (const std::string part : {"1", "2", "3"}) {
    ASSERT_EQ(Study(dir, study + " --shard " + part + "/3 -o " + part + ".json").status, 0);
  }
  struct Case {
    std::string files;
    int status;
    std::string range;
  };
  // A merged file is written even when incomplete (status 4), and its range covers just the parts
  // given: 3 and 2 give controls 3 to 9, and 2 and 1 give 0 to 6. "end" precedes "first" because
  // the JSON object's keys come out sorted.
  const Case cases[] = {
      {"3.json 1.json 2.json", 0, "\"end\":9,\"first\":0,"},
      {"3.json 2.json", 4, "\"end\":9,\"first\":3,"},
      {"2.json 1.json", 4, "\"end\":6,\"first\":0,"},
  };
  for (const Case& c : cases) {
    // Each case overwrites merged.json, so after the loop it holds the last case's controls 0 to
    // 5.
    const ProgramOutcome run = Study(dir, "merge -o merged.json " + c.files);
    EXPECT_EQ(run.status, c.status) << c.files << ": " << run.err;
    const std::string merged = test::ReadFile(dir.path() / "merged.json");
    EXPECT_NE(merged.find(c.range), std::string::npos) << c.files << ": " << merged;
    // What was merged merges again, with the part it lacks, into the whole study.
    EXPECT_NE(Study(dir, "merge merged.json " + c.files).status, 0) << c.files;
  }
  // merged.json from the last case holds controls 0 to 5, and 3.json adds 6 to 8, which completes
  // the study with status 0.
  EXPECT_EQ(Study(dir, "merge merged.json 3.json").status, 0);
}

// A cluster's figures count every find of each word lying wholly in its box, however many: on
// a text of two letters with two gimels 45 apart, the box that holds both holds more finds of
// bet-bet than a matrix's legend lists.
TEST(QuorelStudyCli, AClustersFiguresCountEveryFindInItsBox) {
  TempDir dir;
  // Only two letters are drawn, so many short words occur densely. The next line sets the 1-based
  // positions 300 and 345 to gimel.
  std::u16string letters = test::RandomText(600, 2, 11);  // alef and bet
  letters[299] = letters[344] = u'\u05D2';
  dir.Write("Quorel.DSF", test::DataFileBytes(letters));
  const ProgramOutcome run =
      Study(dir,
            "cluster --json --top 3 \xD7\x90\xD7\x91\xD7\x90 5 9 --also \xD7\x92\xD7\x92 "
            "--also \xD7\x91\xD7\x91 --also-min 1 --also-max 60");
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json report = nlohmann::json::parse(run.out);
  ASSERT_FALSE(report.at("top").empty());
  const auto n = static_cast<std::int64_t>(letters.size());
  std::int64_t most = 0;
  for (const nlohmann::json& cluster : report.at("top")) {
    const std::int64_t width = cluster.at("width");
    // Rows and columns are counted from 1.
    const std::int64_t first_row = cluster.at("first_row").get<std::int64_t>() - 1;
    const std::int64_t first_column = cluster.at("first_column").get<std::int64_t>() - 1;
    const auto in_box = [&](std::int64_t x) {
      // Takes x as a 1-based position in rows of `width`. For example, with width 45, x = 300 lies
      // in 0-based row 299 / 45 = 6 and column 299 % 45 = 29, which are then made relative to the
      // box.
      const std::int64_t row = (x - 1) / width - first_row;
      const std::int64_t column = (x - 1) % width - first_column;
      return x >= 1 && x <= n && row >= 0 && row < cluster.at("rows").get<std::int64_t>() &&
             column >= 0 && column < cluster.at("columns").get<std::int64_t>();
    };
    ASSERT_EQ(cluster.at("figures").size(), 3U);
    for (const nlohmann::json& figure : cluster.at("figures")) {
      const std::u16string word = Utf8ToUtf16(figure.at("word").get<std::string>());
      std::int64_t count = 0;
      // A brute-force count over every nonzero skip from -n to n and every start: a find counts
      // only if each of its letters lies in the box and matches. This is the number the program's
      // figure must equal.
      for (std::int64_t skip = -n; skip <= n; ++skip) {
        for (std::int64_t start = 1; skip != 0 && start <= n; ++start) {
          bool spells = true;
          for (std::size_t j = 0; j < word.size() && spells; ++j) {
            const std::int64_t x = start + static_cast<std::int64_t>(j) * skip;
            spells = in_box(x) && letters[static_cast<std::size_t>(x - 1)] == word[j];
          }
          count += spells ? 1 : 0;
        }
      }
      EXPECT_EQ(figure.at("count"), count) << figure.dump();
      most = std::max(most, count);
    }
  }
  // At least one figure must count more finds than the bound given here; otherwise the case would
  // not test counting every find in a box.
  EXPECT_GT(most, static_cast<std::int64_t>(6)) << "no word has more finds in a box than listed";
}

// The key word and the other words each take one of a matrix's 31 marks: 30 --also words at
// most, each with its figures; a 31st is refused, when run and when written as a study file.
TEST(QuorelStudyCli, AClusterTakesThirtyOtherWordsEachWithItsFigures) {
  TempDir dir;
  WriteRandomText(dir, 3000);
  std::vector<std::string> words;
  for (std::size_t k = 0; k < 31; ++k) {
    // The k-th word is letter k % 22 followed by letter (k + 1 + k / 22) % 22. For k = 21 that is
    // the last letter then alef, and for k = 22 it is alef then gimel, so the 31 words differ from
    // one another.
    const std::u16string word = {kAlefBet[k % 22], kAlefBet[(k + 1 + k / 22) % 22]};
    words.push_back(Utf16ToUtf8(word));
  }
  const std::string key = "\xD7\x90\xD7\x91";  // אב
  std::string thirty;
  for (std::size_t k = 0; k < 30; ++k) {
    thirty += " --also " + words[k];
  }
  // The 30 words are all given with --also, the largest number the program accepts.
  const ProgramOutcome run = Study(dir, "cluster --json --top 1 " + key + " 1 30" + thirty);
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json report = nlohmann::json::parse(run.out);
  ASSERT_FALSE(report.at("best").is_null()) << run.out;
  const nlohmann::json& figures = report.at("best").at("figures");
  // One figure per mark: the key word first, then the --also words in the order given.
  ASSERT_EQ(figures.size(), 31U);
  EXPECT_EQ(figures[0].at("word"), key);
  for (std::size_t k = 0; k < 30; ++k) {
    EXPECT_EQ(figures[k + 1].at("word"), words[k]);
    EXPECT_GE(figures[k + 1].at("count").get<std::int64_t>(), 1) << words[k];
  }
  const std::string thirty_one = thirty + " --also " + words[30];
  // The refusal must come both for a direct run and for writing a study file, with status 2 and
  // nothing on stdout.
  for (const std::string more : {"", " --write-study s.toml"}) {
    const ProgramOutcome refused = Study(dir, "cluster " + key + " 1 30" + thirty_one + more);
    EXPECT_EQ(refused.status, 2) << more;
    EXPECT_EQ(refused.err, "quorel-study: at most 30 words can be given with --also\n") << more;
    EXPECT_EQ(refused.out, "");
  }
  // The study file was never created, so the limit is checked before anything is written.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "s.toml"));
}

TEST(QuorelStudyCli, AClusterStudyFileRunsAsItsCommand) {
  TempDir dir;
  WriteRandomText(dir, 5000);
  const std::string typed =
      "cluster --controls 9 --both --top 2 " + kEmet + " 2 60 --also " + kShalom + " --also-max 80";
  const ProgramOutcome one = Study(dir, typed);
  ASSERT_EQ(one.status, 0) << one.err;
  ASSERT_EQ(Study(dir, typed + " --write-study c.toml").status, 0);
  const std::string file = test::ReadFile(dir.path() / "c.toml");
  EXPECT_NE(file.find("kind = \"cluster\""), std::string::npos) << file;
  // --also-min was not given, and the file records 2, the key word's own minimum, beside the given
  // --also-max of 80.
  EXPECT_NE(file.find("also_skips = [2, 80]"), std::string::npos) << file;
  EXPECT_NE(file.find("top = 2"), std::string::npos) << file;
  const ProgramOutcome run = Study(dir, "run c.toml");
  ASSERT_EQ(run.status, 0) << run.err;
  // A run from a study file prints the typed command's report first and may add lines about the
  // study file after it.
  EXPECT_EQ(run.out.substr(0, one.out.size()), one.out);
}

// --in studies a range as a text of its own. Genesis (positions 1-3000) holds a compact planted
// cluster of אמת and שלום and a stretch thick with their letters; Exodus (3001-6000) one looser
// planted cluster among letters neither word has. In Exodus alone the Exodus cluster is found, told
// at the data file's positions, and the controls, shuffling Exodus's letters only, hold no cluster.
TEST(QuorelStudyCli, AClusterStudyInARangeSearchesAndShufflesOnlyItsLetters) {
  TempDir dir;
  // Dalet is in neither word, so apart from what is planted below, no letter belongs to a word.
  std::u16string letters(6000, u'\u05D3');
  const std::u16string key = u"\u05D0\u05DE\u05EA";          // אמת
  const std::u16string other = u"\u05E9\u05DC\u05D5\u05DE";  // שלום, its final as a mem
  // Takes a 1-based start: letter j of the word goes to 1-based position start + j * skip.
  const auto put = [&letters](const std::u16string& word, int start, int skip) {
    for (std::size_t j = 0; j < word.size(); ++j) {
      letters[static_cast<std::size_t>(start - 1 + static_cast<int>(j) * skip)] = word[j];
    }
  };
  // The Genesis cluster interleaves the two words: אמת at 101, 103 and 105, and שלום at 102, 104,
  // 106 and 108.
  put(key, 101, 2);
  put(other, 102, 2);
  std::mt19937 random(7);
  const std::u16string thick = key + other;
  // Replaces 0-based positions 1000 to 2998, the rest of Genesis but its last letter, with letters
  // drawn only from the two words, so shuffles of the whole text scatter many of their letters
  // everywhere.
  letters.replace(1000, 1999,
                  test::RandomText(1999, [&] { return thick[random() % thick.size()]; }));
  // Exodus gets אמת at 4001, 4011 and 4021 and שלום at 4005, 4014, 4023 and 4032; everything else
  // in Exodus is dalet.
  put(key, 4001, 10);
  put(other, 4005, 9);
  dir.Write("Quorel.DSF", test::DataFileBytes(letters));
  // Genesis is positions 1 to 3000 and Exodus 3001 to 6000, of a text of 6000 letters.
  dir.Write("Quorel.verses", test::VerseIndexFile("Genesis 1 1 1\nExodus 1 1 3001\n", 6000));
  const std::string study =
      "cluster --both --controls 20 --seed 3 " + kEmet + " 2 60 --also " + kShalom;

  const ProgramOutcome exodus = Study(dir, study + " --in Exodus --json");
  ASSERT_EQ(exodus.status, 0) << exodus.err;
  const nlohmann::json in = nlohmann::json::parse(exodus.out);
  // Positions are given in the data file's numbering (4001), not counted from the start of Exodus.
  EXPECT_EQ(in.at("best").at("position"), 4001);
  EXPECT_EQ(in.at("best").at("skip"), 10);
  EXPECT_EQ(in.at("best").at("companions").at(0).at("position"), 4005);
  EXPECT_EQ(in.at("best").at("companions").at(0).at("skip"), 9);
  // Shuffling Exodus alone only moves its seven planted letters among dalets, so none of the 20
  // controls holds a cluster and p = (0 + 1) / (20 + 1).
  EXPECT_EQ(in.at("controls_without_cluster"), 20);
  EXPECT_DOUBLE_EQ(in.at("p").get<double>(), 1.0 / 21);

  const ProgramOutcome whole = Study(dir, study + " --json");
  ASSERT_EQ(whole.status, 0) << whole.err;
  const nlohmann::json everywhere = nlohmann::json::parse(whole.out);
  // Over the whole text the best cluster lies in Genesis, and shuffles of all 6000 letters carry
  // the thick stretch's letters everywhere, so every control holds a cluster.
  EXPECT_LT(everywhere.at("best").at("position"), 3001);
  EXPECT_EQ(everywhere.at("controls_without_cluster"), 0);

  const ProgramOutcome told = Study(dir, study + " --in Exodus");
  ASSERT_EQ(told.status, 0) << told.err;
  EXPECT_NE(told.out.find(" in Exodus (its 3000 letters from position 3001 as a text of their own: "
                          "rows counted from position 3001):"),
            std::string::npos)
      << told.out;
  // An unknown book is refused with status 2, and the message lists the books the index holds.
  const ProgramOutcome refused = Study(dir, study + " --in Isaiah");
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("The verse index holds no book \"Isaiah\"; it holds Genesis and "
                             "Exodus."),
            std::string::npos)
      << refused.err;
}

TEST(QuorelStudyCli, AStudyFileRunsAsItsCommandAndNamesItself) {
  TempDir dir;
  WriteRandomText(dir, 5000);
  const std::string typed = "count --controls 12 --seed 3 --both " + kEmet + " 1 60";
  const ProgramOutcome one = Study(dir, typed);
  ASSERT_EQ(one.status, 0) << one.err;
  ASSERT_EQ(Study(dir, typed + " --write-study s.toml").status, 0);
  const std::string file = test::ReadFile(dir.path() / "s.toml");
  // The written file keeps MIN and MAX as the skip range.
  EXPECT_NE(file.find("skips = [1, 60]"), std::string::npos) << file;

  const ProgramOutcome run = Study(dir, "run s.toml");
  ASSERT_EQ(run.status, 0) << run.err;
  // The command's line, then the study file and both digests (as sha256sum gives them).
  EXPECT_EQ(run.out.substr(0, one.out.size()), one.out);
  // After the command's own report, the run names the study file and its SHA-256 digest.
  EXPECT_EQ(run.out.substr(one.out.size()).rfind("Study file s.toml (SHA-256 ", 0), 0U) << run.out;
  const ProgramOutcome json = Study(dir, "run --json s.toml");
  EXPECT_NE(json.out.find("\"study_sha256\":\""), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"text_sha256\":\""), std::string::npos) << json.out;
  for (const std::string part : {"1", "2"}) {
    // A study file can be run in shards too. Merging its parts in reverse order must reproduce the
    // whole run's output, study-file lines included.
    ASSERT_EQ(Study(dir, "run --shard " + part + "/2 -o " + part + ".json s.toml").status, 0);
  }
  EXPECT_EQ(Study(dir, "merge 2.json 1.json").out, run.out);

  struct Case {
    std::string toml;
    std::string message;
  };
  // Each bad file is refused with status 2 and exactly one line on stderr, checked as a prefix: an
  // unknown key, a missing key, a wrong kind, a key of another kind, a digest that does not match
  // the text, and a value out of range.
  const Case cases[] = {
      {"kind = \"count\"\nwords = [\"" + kEmet + "\"]\nskips = [1, 5]\ncontrol = 3\n",
       "quorel-study: bad.toml line 4: \"control\" is not a key of a study"},
      {"kind = \"count\"\nwords = [\"" + kEmet + "\"]\n",
       "quorel-study: bad.toml: \"skips\" is missing"},
      {"kind = \"cout\"\n", "quorel-study: bad.toml line 1: \"kind\" must be \"count\", \"pair\""},
      {"kind = \"pair\"\nwords = [\"" + kEmet + "\", \"" + kEmet +
           "\"]\nskips = [1, 5]\nlist = \"x\"\n",
       "quorel-study: bad.toml line 4: \"list\" has no use in a pair study"},
      {"kind = \"count\"\nwords = [\"" + kEmet + "\"]\nskips = [1, 5]\ntext_sha256 = \"00\"\n",
       "quorel-study: bad.toml line 4: \"text_sha256\" is 00, but the text"},
      {"kind = \"count\"\nwords = [\"" + kEmet + "\"]\nskips = [1, 5]\ncontrols = 0\n",
       "quorel-study: bad.toml line 4: \"controls\" must be from 1 to"},
  };
  for (const Case& c : cases) {
    dir.Write("bad.toml", c.toml);
    const ProgramOutcome refused = Study(dir, "run bad.toml");
    EXPECT_EQ(refused.status, 2) << c.toml;
    EXPECT_EQ(refused.err.rfind(c.message, 0), 0U) << refused.err;
    EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
  }
}

// A study file's values reach the run as values, never as command-line words: a word that begins
// with a dash is a word (refused as no Hebrew), not an option, and a pairs study's run says what
// --output is not for.
TEST(QuorelStudyCli, AStudyFilesWordsAreNeverOptions) {
  TempDir dir;
  WriteRandomText(dir, 5000);
  // Both values begin with a dash. Exit status 1, the status of a non-Hebrew word rather than the
  // 2 of a usage error, shows each was taken as a word; U+002D is the hyphen-minus.
  for (const std::string word : {"-x", "--json"}) {
    dir.Write("dash.toml",
              "kind = \"count\"\nwords = [\"" + word + "\"]\nskips = [1, 5]\ncontrols = 3\n");
    const ProgramOutcome refused = Study(dir, "run dash.toml");
    EXPECT_EQ(refused.status, 1) << refused.err;
    EXPECT_EQ(refused.err, "quorel-study: " + word +
                               ": Target should be Hebrew only (U+002D is not a Hebrew letter)\n");
  }
  dir.Write("list.txt", kEmet + "/" + kEmet + "\n");
  dir.Write("pairs.toml", "kind = \"pairs\"\nlist = \"list.txt\"\n");
  // --output is refused for a pairs study run from a file, with a pointer to --shard writing to
  // stdout.
  const ProgramOutcome pairs = Study(dir, "run --output part.json pairs.toml");
  EXPECT_EQ(pairs.status, 2);
  EXPECT_EQ(pairs.err,
            "quorel-study: --output has no use in a pairs study: --shard K/M writes its part to "
            "stdout\n");
}

TEST(QuorelStudyCli, SubmitDryRunPrintsTheArrayAndMergeJobs) {
  TempDir dir;
  WriteRandomText(dir, 5000);
  dir.Write("s.toml", "kind = \"count\"\nwords = [\"" + kEmet + "\"]\nskips = [1, 5]\n");
  // --dry-run prints the Slurm scripts without submitting them: an array of 4 tasks, each running
  // one shard, and a merge job that waits on the array through a JOBID placeholder.
  const ProgramOutcome dry =
      Study(dir, "submit --slurm --shards 4 --partition short --dry-run s.toml");
  ASSERT_EQ(dry.status, 0) << dry.err;
  for (const std::string line :
       {"#SBATCH --array=1-4\n", "#SBATCH --partition=short\n", " run '",
        " --shard \"${SLURM_ARRAY_TASK_ID}/4\" -o ", "#SBATCH --dependency=afterany:JOBID\n",
        " merge -o '", "s.merged.json' "}) {
    EXPECT_NE(dry.out.find(line), std::string::npos) << line << " not in " << dry.out;
  }
  // With two of the four parts there and whole, only the other two are run again.
  const std::filesystem::path parts = dir.path() / "s.parts";
  std::filesystem::create_directory(parts);
  for (const std::string k : {"1", "3"}) {
    ASSERT_EQ(Study(dir, "run --shard " + k + "/4 -o s.parts/part-" + k + ".json s.toml").status,
              0);
  }
  const ProgramOutcome missing = Study(dir, "submit --slurm --shards 4 --missing --dry-run s.toml");
  // Only the shards with no part file are put in the array: 2 and 4.
  EXPECT_NE(missing.out.find("#SBATCH --array=2,4\n"), std::string::npos) << missing.out;
}

TEST(QuorelStudyCli, BadInputGetsOneLine) {
  TempDir dir;
  WriteRandomText(dir, 5000);
  struct Case {
    std::string arguments;
    int status;
    std::string message;
  };
  // Usage errors exit with status 2 and a target that is not Hebrew with status 1. The skip limit
  // is a tenth of the text's letters: 5000 letters give 500.
  const Case cases[] = {
      {"", 2, "quorel-study: A subcommand is required (see quorel-study --help)\n"},
      {"count " + kEmet + " 1", 2, "quorel-study: MAX is required (see quorel-study --help)\n"},
      {"count abc 1 5", 1,
       "quorel-study: abc: Target should be Hebrew only (U+0061 is not a Hebrew letter)\n"},
      // A character that does not show is named by its number.
      {"count \u200F" + kEmet + " 1 5", 1,
       "quorel-study: \u200F" + kEmet +
           ": Target should be Hebrew only (U+200F is not a Hebrew letter)\n"},
      {"count " + kEmet + "\xF0\x9D\x90\x80 1 5", 1,
       "quorel-study: " + kEmet +
           "\xF0\x9D\x90\x80: Target should be Hebrew only (U+1D400 is not a Hebrew letter)\n"},
      {"count " + kEmet + " 0 5", 2,
       "quorel-study: MIN must be a whole number from 1 to 500 (the largest skip in a text of "
       "5000 letters is a tenth of them, 500), not \"0\"\n"},
      {"count " + kEmet + " 6 5", 2,
       "quorel-study: MAX must be a whole number from 6 to 500 (the largest skip in a text of "
       "5000 letters is a tenth of them, 500), not \"5\"\n"},
      {"count " + kEmet + " 1 x5", 2,
       "quorel-study: MAX must be a whole number from 1 to 500 (the largest skip in a text of "
       "5000 letters is a tenth of them, 500), not \"x5\"\n"},
      {"count --shard 5/4 " + kEmet + " 1 5", 2,
       "quorel-study: --shard 5/4: K must be from 1 to M\n"},
      {"count --controls 0 " + kEmet + " 1 5", 2, "quorel-study: --controls: Value 0 not in range"},
      {"count --kind words " + kEmet + " 1 5", 2,
       "quorel-study: --kind: words not in {letters,verses}"},
      {"count --kind verses " + kEmet + " 1 5", 2,
       "quorel-study: --kind verses needs the verse index Quorel.verses beside the data file"},
      {"count --data none.DSF " + kEmet + " 1 5", 2,
       "quorel-study: The letter text could not be loaded: none.DSF"},
      {"pair " + kEmet + " " + kEmet + " --min 3", 2,
       "quorel-study: --max is required (see quorel-study --help)\n"},
      // Seeds out of range were clamped to 2^64 - 1 without a word.
      {"count --seed 18446744073709551616 " + kEmet + " 1 5", 2,
       "quorel-study: --seed: a seed is a whole number from 0 to 18446744073709551615, not "
       "18446744073709551616"},
      {"count --seed -1 " + kEmet + " 1 5", 2,
       "quorel-study: --seed: a seed is a whole number from 0 to 18446744073709551615, not -1"},
      {"pairs --seed 0x10 list.txt", 2,
       "quorel-study: --seed: a seed is a whole number from 0 to 18446744073709551615, not 0x10"},
  };
  // Each refusal is a single line on stderr, starting with the expected message, with nothing on
  // stdout.
  for (const Case& c : cases) {
    const ProgramOutcome run = Study(dir, c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments;
    EXPECT_EQ(run.err.rfind(c.message, 0), 0U) << c.arguments << ": " << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

TEST(QuorelStudyCli, ShufflesVersesWhenTheTextHasAVerseIndex) {
  TempDir dir;
  WriteRandomText(dir, 5000);
  std::string index;
  // 50 verses of 97 letters: verse v starts at 97v - 96, that is 1, 98 and so on up to 4754, and
  // the last runs to the end of the 5000 letters.
  for (int verse = 1; verse <= 50; ++verse) {
    index += "Demo 1 " + std::to_string(verse) + " " + std::to_string(verse * 97 - 96) + "\n";
  }
  dir.Write("Quorel.verses", test::VerseIndexFile(index, 5000));
  const ProgramOutcome run =
      Study(dir, "count --kind verses --controls 20 --json " + kEmet + " 1 50");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\"kind\":\"verses\""), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"complete\":true"), std::string::npos) << run.out;
}

// The count's rank and p-value against the controls counted here, each made by the engine's
// control text and searched by the direct scan: more finds than the real text rank above it.
TEST(QuorelStudyCli, CountRanksTheTextAmongControlsCountedApart) {
  TempDir dir;
  const std::u16string letters = WriteRandomText(dir, 3000);
  const std::u16string word = u"\u05D0\u05D1";  // alef bet
  // Counts only forward skips 1 to 40, as the count command below runs without --both. starts is
  // cleared for each skip, so each scan's finds are counted once.
  const auto finds_in = [&word](std::u16string_view text) {
    std::int64_t finds = 0;
    std::vector<std::int32_t> starts;
    for (std::int32_t skip = 1; skip <= 40; ++skip) {
      starts.clear();
      DirectScan(text, word, skip, starts);
      finds += static_cast<std::int64_t>(starts.size());
    }
    return finds;
  };
  const std::int64_t real = finds_in(letters);
  const int controls = 19;
  // Control texts are built from the real text's letters, shuffled as single letters, as the
  // program does with its default kind.
  const ControlSource source{letters, ControlKind::kLetters, {}};
  int at_least_as_many = 0;
  std::u16string control;
  for (int index = 0; index < controls; ++index) {
    // Control i is built from seed 3 and index i, the same seed the command below is given, so
    // both sides count the same control texts.
    MakeControlText(source, 3, static_cast<std::uint64_t>(index), control);
    const std::int64_t finds = finds_in(control);
    // A control that ties with the real text counts as having at least as many.
    at_least_as_many += finds >= real ? 1 : 0;
  }
  ASSERT_GT(at_least_as_many, 0);
  // If no control, or every control, had at least as many finds, ranking in the wrong direction
  // could still pass; this text has some of each.
  ASSERT_LT(at_least_as_many, controls) << "a case that tells the two directions apart";
  const ProgramOutcome run =
      Study(dir, "count --json --seed 3 --controls " + std::to_string(controls) + " " +
                     Utf16ToUtf8(word) + " 1 40");
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json json = nlohmann::json::parse(run.out);
  EXPECT_EQ(json["finds"], real);
  EXPECT_EQ(json["at_least_as_many"], at_least_as_many);
  // Ties count against the text, as in p: rank / (N + 1) = p.
  EXPECT_EQ(json["rank"], at_least_as_many + 1) << "1 + the controls with at least as many";
  // For example, with 5 of the 19 controls at least as many, the rank is 6 and p = 6 / 20 = 0.3.
  EXPECT_DOUBLE_EQ(json["p"].get<double>(), (at_least_as_many + 1) / double(controls + 1));
}

// The pair study reads both directions: a closest pair whose first find runs backwards keeps its
// negative skip, and its proximity is the matrix of those letters. שלומ runs back at skip -50
// from 0-based 2000 (column 0 in rows of 50, rows 37 to 40) and אמת forwards from 1851 (column 1,
// rows 37 to 39): 4 rows x 2 columns. No other letter of the text is one of theirs.
TEST(QuorelStudyCli, AClosestPairWithABackwardFindKeepsItsSkip) {
  TempDir dir;
  std::mt19937 random(7);
  // None of the filler letters appears in שלום or אמת, so the planted letters are the only finds.
  const std::u16string filler = u"בגדהזחטיכנסעפצקר";
  std::u16string letters = test::RandomText(3000, [&] { return filler[random() % filler.size()]; });
  for (int k = 0; k < 4; ++k) {
    // The letters of שלום go at 0-based 2000, 1950, 1900 and 1850, so the find starts at 1-based
    // 2001 and runs at skip -50.
    letters[static_cast<std::size_t>(2000 - 50 * k)] = u"שלומ"[k];
  }
  for (int k = 0; k < 3; ++k) {
    // The letters of אמת go at 0-based 1851, 1901 and 1951, next to the letters of שלום, starting
    // at 1-based 1852.
    letters[static_cast<std::size_t>(1851 + 50 * k)] = u"אמת"[k];
  }
  dir.Write("Quorel.DSF", test::DataFileBytes(letters));
  const ProgramOutcome run =
      Study(dir, "pair --json --controls 3 " + kShalom + " " + kEmet + " --min 2 --max 60");
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json json = nlohmann::json::parse(run.out);
  const nlohmann::json& closest = json["closest"];
  EXPECT_EQ(closest["first"]["skip"], -50) << run.out;
  EXPECT_EQ(closest["first"]["start"], 2001) << run.out;
  EXPECT_EQ(closest["second"]["skip"], 50) << run.out;
  EXPECT_EQ(closest["second"]["start"], 1852) << run.out;
  EXPECT_EQ(closest["width"], 50);
  EXPECT_EQ(closest["rows"], 4);
  EXPECT_EQ(closest["columns"], 2);
  // The proximity is the matrix's area: 4 rows times 2 columns.
  EXPECT_EQ(json["proximity"], 8);
}

TEST(QuorelStudyCli, AWriteThatFailsIsReportedAsSuch) {
  TempDir dir;
  WriteRandomText(dir, 5000);
  const std::string study = "count --controls 5 " + kEmet + " 1 50";
  test::Invocation to_full_disk = StudyCall(dir, study);
  // Writing to /dev/full fails with ENOSPC: exit status 3, with the system's message.
  to_full_disk.out = test::Stdout::kDevFull;
  const ProgramOutcome full = test::Run(to_full_disk);
  EXPECT_EQ(full.status, 3);
  EXPECT_EQ(full.err,
            "quorel-study: could not write the result to stdout: No space left on device\n");
  EXPECT_EQ(Study(dir, study + " -o no/such/folder.json").status, 3);
  // link.json points at the data file itself.
  ASSERT_EQ(symlink("Quorel.DSF", (dir.path() / "link.json").c_str()), 0);
  // Refused before the controls run: ten million of them would take far longer than the test.
  const ProgramOutcome refused =
      Study(dir, "count --controls 10000000 " + kEmet + " 1 50 -o link.json");
  EXPECT_EQ(refused.status, 3);
  EXPECT_EQ(refused.err,
            "quorel-study: link.json is a symbolic link; nothing written (name the file it points "
            "to, or remove the link)\n");
  // The data file it reads is never replaced by its result, and that before the controls run.
  const std::string data_before = test::ReadFile(dir.path() / "Quorel.DSF");
  // "./Quorel.DSF" names the data file by another spelling, and the check still recognizes it.
  const ProgramOutcome over_data =
      Study(dir, "count --controls 10000000 " + kEmet + " 1 50 -o ./Quorel.DSF");
  EXPECT_EQ(over_data.status, 3);
  EXPECT_EQ(over_data.err.rfind("quorel-study: Could not write ./Quorel.DSF: it is ", 0), 0u)
      << over_data.err;
  EXPECT_NE(over_data.err.find("Quorel.DSF, which this run reads; nothing is written over it\n"),
            std::string::npos)
      << over_data.err;
  EXPECT_EQ(test::ReadFile(dir.path() / "Quorel.DSF"), data_before);
  // A device of the test's own making: written into, never replaced.
  if (!test::MakeFullDevice(dir.path() / "full")) {
    GTEST_SKIP() << "only root may make a device node";
  }
  const ProgramOutcome partial = Study(dir, study + " -o full");
  EXPECT_EQ(partial.status, 3);
  EXPECT_EQ(partial.err, "quorel-study: Could not write full: No space left on device\n");
  // The node is still a character device afterwards, so the output was written into it and not
  // replaced by a new file.
  EXPECT_TRUE(std::filesystem::is_character_file(dir.path() / "full"));
}

TEST(QuorelStudyCli, CtrlCReportsTheControlsDoneAsIncomplete) {
  TempDir dir;
  WriteRandomText(dir, 20000);
  // A million controls over skips 1 to 2000 in both directions cannot finish in two seconds, so
  // the interrupt always lands mid-run.
  RunningProgram study(StudyCall(dir, "count --both --controls 1000000 " + kEmet + " 1 2000"));
  std::this_thread::sleep_for(std::chrono::seconds(2));
  study.Signal(SIGINT);
  const ProgramOutcome run = study.Finish();
  // 130 is 128 plus SIGINT's signal number 2. The controls finished so far are still reported on
  // stdout, marked INCOMPLETE.
  EXPECT_EQ(run.status, 130);
  EXPECT_EQ(run.out.rfind("INCOMPLETE (", 0), 0U) << run.out;
  EXPECT_NE(run.out.find(" of 1000000 controls done"), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("is not a complete study"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace quorel
