// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/study/distance_command.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "study/corrected_distance.h"
#include "support/plain_numbers.h"
#include "support/standard_output.h"
#include "text/utf.h"
#include "tools/study/distance_output.h"
#include "tools/study/distance_text.h"
#include "tools/study/pairs_command.h"

namespace quorel {
namespace {

// Options of `distance` as CLI11 fills them: the two words as typed, --json, the --family triple,
// --min-triples (1 unless given), the data file and an optional verse range `in`.
struct DistanceOptions {
  std::string first;
  std::string second;
  bool json = false;
  std::vector<int> family;  // a triple whose members to list, or empty
  std::int64_t min_triples = 1;
  std::string data;
  std::string in;
};

// Takes the first three numbers of a --family list as a perturbation. RunDistance refuses any list
// that is not exactly three numbers from -2 to 2 before either printer runs, so the indexing stays
// in bounds.
Perturbation ListedTriple(const std::vector<int>& family) {
  return {family[0], family[1], family[2]};
}

// The members and domains of a family are found in the studied letters, counted from 0; they are
// told at the data file's positions (from 0), `offset` letters on when a range was studied.
nlohmann::json MembersJson(const WordFamilies& word, int triple, std::int64_t length,
                           std::int64_t offset) {
  // `triple` is an index into the word's families as PerturbationIndex gives it, not the (x, y, z)
  // numbers themselves.
  const Family& family = word.families[static_cast<std::size_t>(triple)];
  // DomainsOfMinimality gives one optional domain per member, in member order, so domains[i]
  // belongs to family[i]; a member without one is written with a null domain.
  const std::vector<std::optional<Domain>> domains = DomainsOfMinimality(family, length);
  nlohmann::json members = nlohmann::json::array();
  for (std::size_t i = 0; i < family.size(); ++i) {
    // Example: `offset` is text.first_position - 1, so for a range whose first letter is file
    // position 1001 the offset is 1000, and a member starting at studied letter 0 is told at
    // position 1000.
    nlohmann::json member = {{"start", family[i].start + offset}, {"skip", family[i].skip}};
    if (domains[i]) {
      member["domain"] = {domains[i]->low + offset, domains[i]->high + offset};
    } else {
      member["domain"] = nullptr;
    }
    members.push_back(member);
  }
  return members;
}

// Text form of MembersJson. It writes a heading naming the triple's (x, y, z) and the word, then
// one row per member with its start, skip and domain bounds, all shifted by `offset` in the same
// way.
void PrintMembers(std::string& out, const WordFamilies& word, int triple, std::int64_t length,
                  std::int64_t offset) {
  const Perturbation t = PerturbationAt(triple);
  AppendPrinted(out, "Family (%d, %d, %d) of %s, positions from 0:\n", t.x, t.y, t.z,
                Utf16ToUtf8(word.word).c_str());
  AppendPrinted(out, "%10s %8s %10s %10s\n", "start", "skip", "lo", "hi");
  const Family& family = word.families[static_cast<std::size_t>(triple)];
  const std::vector<std::optional<Domain>> domains = DomainsOfMinimality(family, length);
  for (std::size_t i = 0; i < family.size(); ++i) {
    if (domains[i]) {
      AppendPrinted(out, "%10lld %8d %10lld %10lld\n",
                    static_cast<long long>(family[i].start + offset), family[i].skip,
                    static_cast<long long>(domains[i]->low + offset),
                    static_cast<long long>(domains[i]->high + offset));
    } else {
      // A member without a domain keeps its start and skip, but its two bound columns are replaced
      // by "no domain".
      AppendPrinted(out, "%10lld %8d  no domain\n",
                    static_cast<long long>(family[i].start + offset), family[i].skip);
    }
  }
}

// One line per word: its largest skip D, the expected number of sequences at D computed from the
// text's letter counts, the size of the family at kRealPerturbation, and how many of its members
// have a domain.
void PrintWordLine(std::string& out, const WordFamilies& word, const LetterCounts& counts) {
  const Family& real = word.families[kRealPerturbation];
  AppendPrinted(out, "%s: D = %d (E(D) = %s), %s in the real family, %zu with a domain\n",
                Utf16ToUtf8(word.word).c_str(), word.largest_skip,
                PlainDecimal(ExpectedSequences(counts, word.word, word.largest_skip)).c_str(),
                CountOf(static_cast<std::int64_t>(real.size()), "sequence").c_str(),
                word.with_domain[kRealPerturbation].size());
}

// Text report, in this order: the letter count, both word lines, the size of M, the real triple's
// Omega, then c or the reason it is undefined. The --family members of both words come last, and
// only when that option was given.
void PrintDistance(std::string& out, const DistanceOptions& options, const DistanceText& text,
                   const WordFamilies& first, const WordFamilies& second,
                   const CorrectedDistance& c) {
  AppendPrinted(out, "Text: %zu letters\n", text.letters.size());
  PrintWordLine(out, first, text.counts);
  PrintWordLine(out, second, text.counts);
  AppendPrinted(out, "Triples with both families non-empty (M): %lld of %d\n",
                static_cast<long long>(c.triples), kPerturbationCount);
  AppendPrinted(out, "Omega of the real triple: %s\n",
                PlainDecimal(c.omega[kRealPerturbation], 6).c_str());
  // IsDefined decides with --min-triples. c is printed unreduced as at_least_real/triples, so 3 of
  // 40 triples prints "c = 3/40".
  if (c.IsDefined(options.min_triples)) {
    AppendPrinted(out, "Triples of M with Omega at least the real one's: %lld\n",
                  static_cast<long long>(c.at_least_real));
    AppendPrinted(out, "c = %s\n", FractionText({c.at_least_real, c.triples}).c_str());
  } else {
    AppendPrinted(out, "c undefined: %s\n", UndefinedReason(c, options.min_triples).c_str());
  }
  if (!options.family.empty()) {
    const int triple = PerturbationIndex(ListedTriple(options.family));
    const auto length = static_cast<std::int64_t>(text.letters.size());
    // first_position counts from 1 and member positions from 0, hence the - 1 that turns studied
    // letters into file positions.
    PrintMembers(out, first, triple, length, text.first_position - 1);
    PrintMembers(out, second, triple, length, text.first_position - 1);
  }
}

nlohmann::json WordJson(const WordFamilies& word, const LetterCounts& counts) {
  return {{"word", Utf16ToUtf8(word.word)},
          {"largest_skip", word.largest_skip},
          {"expected_at_largest_skip", ExpectedSequences(counts, word.word, word.largest_skip)}};
}

// JSON counterpart of PrintDistance. It writes one entry for each perturbation index from 0 to
// kPerturbationCount - 1, giving both words' family sizes, how many members have a domain, whether
// the triple is in M, and its Omega.
void PrintDistanceJson(std::string& written, const DistanceOptions& options,
                       const DistanceText& text, const WordFamilies& first,
                       const WordFamilies& second, const CorrectedDistance& c) {
  nlohmann::json triples = nlohmann::json::array();
  for (int t = 0; t < kPerturbationCount; ++t) {
    const Perturbation p = PerturbationAt(t);
    const auto at = static_cast<std::size_t>(t);
    triples.push_back(
        {{"triple", {p.x, p.y, p.z}},
         {"family_sizes", {first.families[at].size(), second.families[at].size()}},
         {"with_domain", {first.with_domain[at].size(), second.with_domain[at].size()}},
         {"in_M", c.in_measure[at]},
         {"omega", c.omega[at]}});
  }
  // "positions_from": 0 tells a reader that the positions under "family" count from 0. The
  // editions command writes 1 instead.
  nlohmann::json out = {{"letters", text.letters.size()},
                        {"positions_from", 0},
                        {"words", {WordJson(first, text.counts), WordJson(second, text.counts)}},
                        {"triples", triples},
                        {"triples_in_M", c.triples},
                        {"real_omega", c.omega[kRealPerturbation]},
                        {"min_triples", options.min_triples}};
  // An undefined c is still written, as null, so a reader can always test the "c" key.
  // "at_least_real" is present only when c is defined, and "undefined_because" only when it is
  // not.
  if (c.IsDefined(options.min_triples)) {
    out["at_least_real"] = c.at_least_real;
    out["c"] = FractionText({c.at_least_real, c.triples});
  } else {
    out["c"] = nullptr;
    out["undefined_because"] = UndefinedReason(c, options.min_triples);
  }
  if (!options.family.empty()) {
    const int triple = PerturbationIndex(ListedTriple(options.family));
    const auto length = static_cast<std::int64_t>(text.letters.size());
    out["family"] = {{"triple", options.family},
                     {"members",
                      {MembersJson(first, triple, length, text.first_position - 1),
                       MembersJson(second, triple, length, text.first_position - 1)}}};
  }
  written += out.dump(2) + "\n";
}

// Both words are checked first, then --family, and only then is the data file read, so a bad
// argument is refused before any text is loaded. Both words' families are found over the same
// letters and counts before CorrectedDistanceOf combines them.
int RunDistance(const DistanceOptions& options) {
  const std::u16string first_word = DistanceWord(options.first);
  const std::u16string second_word = DistanceWord(options.second);
  // An empty --family means no member listing. Any other list must hold exactly three values, each
  // from -2 to 2.
  if (!options.family.empty() &&
      (options.family.size() != 3 || std::any_of(options.family.begin(), options.family.end(),
                                                 [](int v) { return v < -2 || v > 2; }))) {
    throw StudyFailure{"--family takes three numbers from -2 to 2, such as -2,-2,-2", kExitRefused};
  }
  const DistanceText text = LoadDistanceText(options.data, options.in);
  const WordFamilies first = FamiliesOfWord(text.letters, text.counts, first_word);
  const WordFamilies second = FamiliesOfWord(text.letters, text.counts, second_word);
  const CorrectedDistance c = CorrectedDistanceOf(first, second);
  // Both printers capture by reference. PrintResult calls only the one --json selects, and it does
  // so before this function returns, so the captured locals are still alive.
  return PrintResult(
      options.json,
      [&](std::string& out) { PrintDistanceJson(out, options, text, first, second, c); },
      [&](std::string& out) { PrintDistance(out, options, text, first, second, c); });
}

}  // namespace

// Registers `distance`: AddStudyCommand hands back the subcommand and the options object its
// arguments fill, which RunDistance receives. The `pairs` command is added from here as well.
void AddDistanceCommands(CLI::App& app, std::vector<StudyCommand>& commands) {
  const auto [distance, options] = AddStudyCommand(
      app, commands, "distance",
      "The corrected distance c of two words in Quorel.DSF of the current folder", RunDistance);
  AddRequiredTexts(*distance, {{"WORD1", &options->first, "The first word"},
                               {"WORD2", &options->second, "The second word"}});
  distance->add_flag("--json", options->json,
                     "Write one JSON object: every triple's Omega and family sizes");
  // The comma delimiter lets --family read "-2,-2,-2" as three values. allow_extra_args(false)
  // stops it from swallowing the arguments that follow.
  distance
      ->add_option("--family", options->family,
                   "List the members of this triple's families with their domains, e.g. -2,-2,-2")
      ->delimiter(',')
      ->allow_extra_args(false);
  AddMinTriplesOption(*distance, options->min_triples);
  AddDataOption(*distance, options->data);
  AddInOption(*distance, options->in);
  AddPairsCommand(app, commands);
}

}  // namespace quorel
