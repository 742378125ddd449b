// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/study/pairs_report.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "support/plain_numbers.h"
#include "support/standard_output.h"
#include "text/utf.h"
#include "tools/study/control_data.h"
#include "tools/study/distance_output.h"
#include "tools/study/study_file_run.h"

namespace quorel {
namespace {

// Names the reason c is undefined: a real family that is empty, or a measure M with too few
// triples.
std::string CText(const FormDistance& d, std::int64_t min_triples) {
  if (d.IsDefined(min_triples)) {
    return FractionText(d.C());
  }
  return d.real_in_measure ? "undefined (M too small)" : "undefined (a real family is empty)";
}

// A word in UTF-8 with blanks after it to 16 letters: columns count letters, not bytes.
std::string Padded(std::u16string_view word) {
  std::string text = Utf16ToUtf8(word);
  if (word.size() < 16) {
    text.append(16 - word.size(), ' ');
  }
  return text;
}

const char* TieText(TieRule ties) {
  return ties == TieRule::kAgainst ? "against" : "for";
}

std::string RankText(std::int64_t rank, std::int64_t values) {
  return std::to_string(rank) + " of " + std::to_string(values);
}

// One line for each other real text, then what the p-values come from.
void PrintOtherTexts(std::string& out, const PairsReport& report) {
  if (report.others.empty()) {
    return;
  }
  // The real pairing counts among the values, so 1000 re-pairings give 1001.
  const std::int64_t values = report.ranks.permutations + 1;
  for (std::size_t i = 0; i < report.others.size(); ++i) {
    const OtherTextStatistics& other = report.others[i];
    const PairListStatistics& s = other.statistics;
    const std::string ranks =
        report.permuted ? "P1 rank " + RankText(report.ranks.others[i].p1, values) + ", P2 rank " +
                              RankText(report.ranks.others[i].p2, values) + " among the re-pairings"
                        : "no re-pairings to rank it among (--permutations)";
    AppendPrinted(out, "  real text %s (%zu letters): N = %lld, k = %lld, P1 = %s, P2 = %s; %s\n",
                  other.file.c_str(), other.letters, static_cast<long long>(s.n),
                  static_cast<long long>(s.k), PlainDecimal(s.p1, 6).c_str(),
                  PlainDecimal(s.p2, 6).c_str(), ranks.c_str());
  }
  AppendPrinted(out, "  (%s)\n", ControlDataNote(kRePairings).c_str());
}

// Holds the same facts as PrintOtherTexts; the ranks are added only when re-pairings were done.
nlohmann::json OtherTextsJson(const PairsReport& report) {
  nlohmann::json texts = nlohmann::json::array();
  for (std::size_t i = 0; i < report.others.size(); ++i) {
    const OtherTextStatistics& other = report.others[i];
    nlohmann::json text = {{"file", other.file},        {"letters", other.letters},
                           {"N", other.statistics.n},   {"k", other.statistics.k},
                           {"P1", other.statistics.p1}, {"P2", other.statistics.p2}};
    if (report.permuted) {
      text["P1_rank"] = report.ranks.others[i].p1;
      text["P2_rank"] = report.ranks.others[i].p2;
      text["out_of"] = report.ranks.permutations + 1;
    }
    texts.push_back(text);
  }
  return texts;
}

// The re-pairings and the real pairing's ranks among them, each with what it counts, as a
// control study's rank does: "P1 rank: R of N (R/N): 1 + the R - 1 re-pairings with P1 at most
// the list's".
void PrintRank(std::string& out, const char* statistic, std::int64_t rank, std::int64_t values,
               TieRule ties) {
  // With ties against, the rank counts re-pairings at most the list's; with ties for, only those
  // strictly below. For example, rank 5 of 1001 prints 5/1001, about 0.004995, and 4 re-pairings.
  AppendPrinted(out, "%s rank: %lld of %lld (%s): 1 + the %lld re-pairings with %s %s the list's\n",
                statistic, static_cast<long long>(rank), static_cast<long long>(values),
                PlainDecimal(static_cast<double>(rank) / static_cast<double>(values), 6).c_str(),
                static_cast<long long>(rank - 1), statistic,
                ties == TieRule::kAgainst ? "at most" : "below");
}

void PrintRanks(std::string& out, const PairsOptions& options, const PairsReport& report) {
  const std::int64_t values = report.ranks.permutations + 1;
  // After Ctrl-C fewer re-pairings were done than asked, and the heading says so.
  const bool complete = report.ranks.permutations == options.permutations;
  AppendPrinted(out,
                "Permutations: %lld random re-pairings from seed %llu, ties counted %s the real "
                "pairing%s\n",
                static_cast<long long>(report.ranks.permutations),
                static_cast<unsigned long long>(options.seed), TieText(options.ties),
                complete ? "" : " -- INTERRUPTED, fewer than asked for");
  PrintRank(out, "P1", report.ranks.p1_rank, values, options.ties);
  PrintRank(out, "P2", report.ranks.p2_rank, values, options.ties);
}

}  // namespace

void PrintPairsReport(std::string& out, const PairsOptions& options,
                      const std::vector<PairLine>& lines, const PairsPlan& plan,
                      const std::vector<FormDistance>& distances, const PairsReport& report) {
  const std::size_t n = lines.size();
  AppendPrinted(out, "Text: %zu letters; %s of pairs\n", report.letters,
                CountOf(static_cast<std::int64_t>(n), "line").c_str());
  AppendPrinted(out, "%s", StudyFileLine(StudyFileSetupOf(options.study_file)).c_str());
  AppendPrinted(out, "%6s  %s %s %s\n", "line", Padded(u"first").c_str(), Padded(u"second").c_str(),
                "c");
  for (std::size_t i = 0; i < n; ++i) {
    // Index i*n+i is the diagonal of the n-by-n combinations table, so only each line's own
    // pairing is listed. With n = 3, line index 1 reads entry 4. A side with several forms gives
    // several rows.
    for (const std::size_t pair : plan.combinations[i * n + i]) {
      const auto& [first, second] = plan.form_pairs[pair];
      AppendPrinted(out, "%6d  %s %s %s\n", lines[i].line_number, Padded(plan.words[first]).c_str(),
                    Padded(plan.words[second]).c_str(),
                    CText(distances[pair], options.min_triples).c_str());
    }
  }
  const PairListStatistics& s = report.real;
  AppendPrinted(out, "N = %s with c defined, k = %lld of them with c <= 1/5\n",
                CountOf(s.n, "pair").c_str(), static_cast<long long>(s.k));
  AppendPrinted(out, "P1 = %s (binomial tail: k or more of N, each below 1/5 with chance 1/5)\n",
                PlainDecimal(s.p1, 6).c_str());
  AppendPrinted(out, "P2 = %s (F_N of the product of the N values of c)\n",
                PlainDecimal(s.p2, 6).c_str());
  if (report.permuted) {
    PrintRanks(out, options, report);
  }
  PrintOtherTexts(out, report);
}

void PrintPairsReportJson(std::string& written, const PairsOptions& options,
                          const std::vector<PairLine>& lines, const PairsPlan& plan,
                          const std::vector<FormDistance>& distances, const PairsReport& report) {
  const std::size_t n = lines.size();
  nlohmann::json pairs = nlohmann::json::array();
  for (std::size_t i = 0; i < n; ++i) {
    for (const std::size_t pair : plan.combinations[i * n + i]) {
      const auto& [first, second] = plan.form_pairs[pair];
      const FormDistance& d = distances[pair];
      // An undefined c becomes null rather than a reason; triples_in_M is written in either case.
      pairs.push_back({{"line", lines[i].line_number},
                       {"first", Utf16ToUtf8(plan.words[first])},
                       {"second", Utf16ToUtf8(plan.words[second])},
                       {"c", d.IsDefined(options.min_triples) ? nlohmann::json(FractionText(d.C()))
                                                              : nlohmann::json(nullptr)},
                       {"triples_in_M", d.triples}});
    }
  }
  nlohmann::json out = {{"letters", report.letters},
                        {"min_triples", options.min_triples},
                        {"pairs", pairs},
                        {"N", report.real.n},
                        {"k", report.real.k},
                        {"P1", report.real.p1},
                        {"P2", report.real.p2}};
  if (report.permuted) {
    // `complete` is false after Ctrl-C; the ranks are then over the `done` re-pairings only.
    out["permutations"] = {{"asked", options.permutations},
                           {"done", report.ranks.permutations},
                           {"complete", report.ranks.permutations == options.permutations},
                           {"seed", options.seed},
                           {"ties", TieText(options.ties)},
                           {"P1_rank", report.ranks.p1_rank},
                           {"P2_rank", report.ranks.p2_rank},
                           {"out_of", report.ranks.permutations + 1}};
  }
  // The control texts and the note on what the p-values come from are written only when
  // --control-data gave texts.
  if (!report.others.empty()) {
    out["control_data"] = OtherTextsJson(report);
    out["p_from"] = ControlDataNote(kRePairings);
  }
  // The study file's setup keys join the top level; a key with the same name replaces the value
  // written above.
  out.update(StudyFileSetupOf(options.study_file));
  written += out.dump(2) + "\n";
}

}  // namespace quorel
