// SPDX-License-Identifier: GPL-3.0-or-later
// The golden cases: every report of quorel-study (text and --json), quorel-search --count and
// --refs, quorel-matrix --text, quorel-mkdsf's own report, and a few refusals of each. Control
// numbers stay small and seeds fixed, so the whole set runs in seconds and gives the same bytes
// on every machine.
#include "golden_cases.h"

#include <string>
#include <utility>
#include <vector>

namespace quorel::test {
namespace {

using Text = GoldenTextKind;

// The words of `line` apart by blanks, as a shell takes them: 'Genesis 2' is one word.
std::vector<std::string> ShellWords(const std::string& line) {
  // in_word records that a word has begun, even an empty one: a pair of quotes sets it, so "a ''
  // b" gives the three words a, empty, b.
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  bool quoted = false;
  for (const char c : line) {
    // A quote only flips quoting and is dropped; it does not end the word, so ab'c d'e gives the
    // two words abc and de. Single quotes and the blank are the only special characters here;
    // tabs, double quotes and backslashes are kept as letters.
    if (c == '\'') {
      quoted = !quoted;
      in_word = true;
    } else if (c == ' ' && !quoted) {
      if (in_word) {
        words.push_back(std::move(word));
        // The string is in an unspecified state after the move, so it is cleared before the next
        // word is built in it.
        word.clear();
      }
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
  // The last word has no blank after it. A quote left open is not refused: it simply runs to the
  // end of the line.
  if (in_word) {
    words.push_back(std::move(word));
  }
  // An empty line gives no words, which is how refused-no-command runs quorel-study with no
  // arguments at all.
  return words;
}

GoldenCommand Command(const std::string& program, const std::string& arguments) {
  return {program, ShellWords(arguments)};
}

// Each line of `before` becomes a quorel-study run of its own, kept in the given order, so that a
// run can read what an earlier one wrote.
GoldenCase Study(std::string name, Text text, const std::string& arguments,
                 std::vector<std::string> before = {}) {
  // The case's before list starts empty and is filled from `before`; the other helpers leave it
  // empty.
  GoldenCase c{std::move(name), text, Command("quorel-study", arguments), {}};
  for (const std::string& line : before) {
    c.before.push_back(Command("quorel-study", line));
  }
  return c;
}

GoldenCase Search(std::string name, Text text, const std::string& arguments) {
  return {std::move(name), text, Command("quorel-search", arguments), {}};
}

GoldenCase Matrix(std::string name, Text text, const std::string& arguments) {
  return {std::move(name), text, Command("quorel-matrix", arguments), {}};
}

GoldenCase Mkdsf(std::string name, Text text, const std::string& arguments) {
  return {std::move(name), text, Command("quorel-mkdsf", arguments), {}};
}

// The control studies on the demo text and the small text with verses.
void AddControlStudies(std::vector<GoldenCase>& cases) {
  // The word is followed by two numbers; the refusals below show their roles by leaving out the
  // second and by swapping them (20 2).
  const std::string count = "count --controls 19 --seed 1 חופש 2 20";
  const std::string pair = "pair --controls 9 --seed 1 ירושלים זכרון --min 2 --max 2000";
  const std::string cluster =
      "cluster --controls 9 --seed 1 --top 3 --also אור --also שם חופש 2 20";
  // The JSON case reuses the exact string with --json appended, so both reports describe one and
  // the same study.
  cases.push_back(Study("count", Text::kDemo, count));
  cases.push_back(Study("count-json", Text::kDemo, count + " --json"));
  cases.push_back(Study("count-both-fold-finals", Text::kDemo,
                        "count --controls 9 --seed 3 --both --fold-finals זכרון 2 40"));
  cases.push_back(Study("count-verses-kind", Text::kVerses,
                        "count --kind verses --controls 19 --seed 2 אבגד 1 20"));
  cases.push_back(
      Study("count-in", Text::kVerses, "count --in Genesis --controls 19 --seed 1 אבג 1 20"));
  // The quotes make the range a single argument, Exodus 1:3-2:4, as ShellWords splits it.
  cases.push_back(Study("count-in-json", Text::kVerses,
                        "count --in 'Exodus 1:3-2:4' --controls 19 --seed 1 --json אבג 1 20"));
  // other/Quorel.DSF exists only in the verse text's folder, made there from other.mc.
  cases.push_back(Study("count-control-data", Text::kVerses,
                        "count --controls 19 --seed 1 --control-data other/Quorel.DSF אבגד 1 20"));
  cases.push_back(Study("count-control-data-json", Text::kVerses,
                        "count --controls 19 --seed 1 --control-data other/Quorel.DSF --json "
                        "אבגד 1 20"));
  cases.push_back(Study("pair", Text::kDemo, pair));
  cases.push_back(Study("pair-json", Text::kDemo, pair + " --json"));
  cases.push_back(Study("pair-in", Text::kVerses,
                        "pair --in Exodus --controls 9 --seed 1 אבגד דהוא --min 1 --max 20"));
  cases.push_back(
      Study("pair-in-json", Text::kVerses,
            "pair --in Exodus --controls 9 --seed 1 --json אבגד דהוא --min 1 --max 20"));
  cases.push_back(Study("cluster", Text::kDemo, cluster));
  cases.push_back(Study("cluster-json", Text::kDemo, cluster + " --json"));
  // Unlike the demo cluster cases, these give no --controls or --seed.
  cases.push_back(Study("cluster-in", Text::kVerses,
                        "cluster --in 'Genesis 2' --top 2 --also דהו --also באו אבג 1 10"));
  cases.push_back(Study("cluster-in-json", Text::kVerses,
                        "cluster --in 'Genesis 2' --top 2 --also דהו --also באו --json אבג 1 10"));
}

// Shards, their merge, study files.
void AddShardsAndStudyFiles(std::vector<GoldenCase>& cases) {
  // The same count as in AddControlStudies, so the two halves of the shards below cover that
  // study.
  const std::string count = "count --controls 19 --seed 1 חופש 2 20";
  cases.push_back(Study("count-shard", Text::kDemo, count + " --shard 1/2"));
  // Both shards are written by the before runs in the case's folder; merge then reads them, and a
  // failing before run stops the case.
  cases.push_back(
      Study("merge", Text::kDemo, "merge part1.json part2.json",
            {count + " --shard 1/2 -o part1.json", count + " --shard 2/2 -o part2.json"}));
  cases.push_back(
      Study("merge-json", Text::kDemo, "merge --json part1.json part2.json",
            {count + " --shard 1/2 -o part1.json", count + " --shard 2/2 -o part2.json"}));
  // Only shard 1/2 is written, so merge is given half of the study.
  cases.push_back(Study("merge-incomplete", Text::kDemo, "merge part1.json",
                        {count + " --shard 1/2 -o part1.json"}));
  // --write-study writes study.toml, which the main run then reads back.
  cases.push_back(
      Study("run", Text::kDemo, "run study.toml", {count + " --write-study study.toml"}));
  cases.push_back(Study("run-json", Text::kDemo, "run --json study.toml",
                        {count + " --write-study study.toml"}));
}

// The corrected distance, the list of pairs and two editions, on the small text with verses.
void AddDistancesAndEditions(std::vector<GoldenCase>& cases) {
  cases.push_back(Study("distance", Text::kVerses, "distance אבגד דהוא"));
  cases.push_back(Study("distance-json", Text::kVerses, "distance --json אבגד דהוא"));
  // The family value is joined to its option with =, and ShellWords keeps it as one word.
  cases.push_back(Study("distance-family", Text::kVerses, "distance --family=-2,-2,-2 אבגד דהוא"));
  cases.push_back(Study("distance-in", Text::kVerses, "distance --in Genesis אבגד דהוא"));
  // list.txt is written by the test for the verse text and holds four lines of pairs, some with
  // alternatives split by a slash.
  cases.push_back(Study("pairs", Text::kVerses, "pairs --permutations 99 --seed 1 list.txt"));
  cases.push_back(
      Study("pairs-json", Text::kVerses, "pairs --permutations 99 --seed 1 --json list.txt"));
  cases.push_back(Study("pairs-in", Text::kVerses, "pairs --in Exodus list.txt"));
  cases.push_back(
      Study("pairs-control-data", Text::kVerses,
            "pairs --permutations 99 --seed 1 --control-data other/Quorel.DSF list.txt"));
  // The two data files are the two editions, made from text.mc and other.mc.
  cases.push_back(Study("editions", Text::kVerses, "editions Quorel.DSF other/Quorel.DSF"));
  cases.push_back(
      Study("editions-json", Text::kVerses, "editions --json Quorel.DSF other/Quorel.DSF"));
}

// What quorel-study refuses, and how.
void AddStudyRefusals(std::vector<GoldenCase>& cases) {
  // ShellWords gives no words for "", so the program is run with no arguments.
  cases.push_back(Study("refused-no-command", Text::kDemo, ""));
  cases.push_back(Study("refused-missing-max", Text::kDemo, "count --controls 9 חופש 2"));
  cases.push_back(Study("refused-latin-word", Text::kDemo, "count --controls 9 abc 2 20"));
  cases.push_back(Study("refused-short-word", Text::kVerses, "distance אב דהוא"));
  cases.push_back(Study("refused-skips-reversed", Text::kDemo, "count --controls 9 חופש 20 2"));
  cases.push_back(Study("refused-skip-too-big", Text::kDemo, "count --controls 9 חופש 2 400000"));
  // The verse text holds only books 1 and 2, Genesis and Exodus.
  cases.push_back(
      Study("refused-unknown-book", Text::kVerses, "count --in Leviticus --controls 9 אבג 1 20"));
  // Genesis 1 has 20 verses in the verse text, so 1:21 is one past its last.
  cases.push_back(Study("refused-verse-not-in-index", Text::kVerses,
                        "count --in 'Genesis 1:21' --controls 9 אבג 1 20"));
  // The demo text has only Quorel.DSF and words.txt, with no verse index.
  cases.push_back(
      Study("refused-in-without-index", Text::kDemo, "count --in Genesis --controls 9 חופש 2 20"));
  cases.push_back(Study("refused-missing-data", Text::kDemo,
                        "count --data missing.DSF --controls 9 חופש 2 20"));
  // Nothing in the verse text's folder is named missing.txt.
  cases.push_back(Study("refused-missing-list", Text::kVerses, "pairs missing.txt"));
}

void AddSearches(std::vector<GoldenCase>& cases) {
  cases.push_back(Search("count", Text::kDemo, "--count חופש 2 20"));
  cases.push_back(
      Search("count-both-fold-finals", Text::kDemo, "--both --fold-finals --count זכרון 2 20"));
  cases.push_back(Search("count-in", Text::kVerses, "--in 'Genesis 2' --count אבגד 1 10"));
  cases.push_back(
      Search("count-compare", Text::kVerses, "--compare other/Quorel.DSF --count אבגד 1 10"));
  cases.push_back(Search("refs", Text::kVerses, "--refs אבגד 1 5"));
  cases.push_back(
      Search("refs-both-in", Text::kVerses, "--in 'Exodus 1:3-2:4' --refs --both אבגד 1 10"));
  cases.push_back(
      Search("refs-compare", Text::kVerses, "--refs --compare other/Quorel.DSF אבגד 1 5"));
  // On the demo text, which has no verse index, to show refs given without verses.
  cases.push_back(Search("refs-without-index", Text::kDemo, "--refs --both זכרון 2 20"));
  cases.push_back(Search("refused-latin-word", Text::kDemo, "--count abc 2 20"));
  cases.push_back(Search("refused-missing-max", Text::kDemo, "--count חופש 2"));
  // The window's rules for its boxes: a maximum below the minimum, or too big, is corrected.
  cases.push_back(Search("corrected-max-below-min", Text::kDemo, "--count חופש 20 2"));
  // quorel-study refuses reversed skips and a skip of 400000, while quorel-search corrects such
  // values into its window's range.
  cases.push_back(Search("corrected-max-too-big", Text::kDemo, "--count חופש 2 40000"));
  cases.push_back(Search("refused-unknown-book", Text::kVerses, "--in Leviticus --refs אבגד 1 5"));
  cases.push_back(
      Search("refused-verse-not-in-index", Text::kVerses, "--in 'Genesis 1:21' --refs אבגד 1 5"));
}

void AddMatrices(std::vector<GoldenCase>& cases) {
  cases.push_back(Matrix("text-also", Text::kDemo, "--text --also אור 7 10000 חופש"));
  cases.push_back(Matrix("text-rows-width-also", Text::kDemo,
                         "--text --rows 3 --width 14 --also אור --also שם 7 10000 חופש"));
  cases.push_back(Matrix("text-split", Text::kDemo, "--text --rows 2 --split 2 7 10000 חופש"));
  // The -- ends the options, so the -2 that follows is not read as one.
  cases.push_back(
      Matrix("text-backwards", Text::kDemo, "--text --rows 2 --also שם -- -2 1836 אור"));
  cases.push_back(
      Matrix("text-cluster", Text::kDemo, "--text --cluster --also אור --also שם 7 10000 חופש"));
  cases.push_back(Matrix("text-dictionary", Text::kDemo,
                         "--text --rows 3 --dictionary words.txt --min-letters 3 7 10000 חופש"));
  cases.push_back(Matrix("text-in", Text::kVerses,
                         "--text --in 'Genesis 2' --rows 2 --also דהו --also באו 4 1134 אבגד"));
  // One more than the 10000 of the cases above, with the same other two arguments.
  cases.push_back(Matrix("refused-not-the-find", Text::kDemo, "--text 7 10001 חופש"));
  cases.push_back(Matrix("refused-past-the-end", Text::kDemo, "--text 7 400000 חופש"));
  cases.push_back(Matrix("refused-missing-word", Text::kDemo, "--text 7 10000"));
  // Quorel.DSF is the data file the demo text made in the folder, named here as the output.
  cases.push_back(
      Matrix("refused-output-is-the-data-file", Text::kDemo, "--text 7 10000 חופש Quorel.DSF"));
  // The same 4 1134 אבגד that text-in shows within Genesis 2 is refused when the range is Exodus.
  cases.push_back(Matrix("refused-outside-range", Text::kVerses, "--text --in Exodus 4 1134 אבגד"));
}

void AddDataFiles(std::vector<GoldenCase>& cases) {
  // On an empty folder --demo has nothing in its way; refused-exists runs it again where the demo
  // text already made Quorel.DSF.
  cases.push_back(Mkdsf("demo", Text::kNone, "--demo"));
  // --force with again.DSF as output, on the verse text that already has its own Quorel.DSF.
  cases.push_back(Mkdsf("mc-verses", Text::kVerses, "--mc --force text.mc again.DSF"));
  cases.push_back(Mkdsf("refused-exists", Text::kDemo, "--demo"));
  // The folder is empty, so missing.mc cannot be read.
  cases.push_back(Mkdsf("refused-missing-input", Text::kNone, "--mc missing.mc"));
  cases.push_back(Mkdsf("refused-output-is-input", Text::kVerses, "--mc --force text.mc text.mc"));
  cases.push_back(Mkdsf("refused-missing-input-name", Text::kNone, "--mc"));
}

}  // namespace

// The order of these calls is the order of the cases. A name need only be unique within its
// program, since the golden file is PROGRAM/NAME.golden, which lets study and search both have a
// count case; EachBelongsToACase fails on two cases writing one file.
std::vector<GoldenCase> GoldenCases() {
  std::vector<GoldenCase> cases;
  AddControlStudies(cases);
  AddShardsAndStudyFiles(cases);
  AddDistancesAndEditions(cases);
  AddStudyRefusals(cases);
  AddSearches(cases);
  AddMatrices(cases);
  AddDataFiles(cases);
  return cases;
}

}  // namespace quorel::test
