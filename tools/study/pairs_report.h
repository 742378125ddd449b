// SPDX-License-Identifier: GPL-3.0-or-later
// The report of `quorel-study pairs`: c of every pair of forms of the list, N, k, P1 and P2, the
// ranks of the re-pairings, and N, k, P1 and P2 of every other real text with their ranks among
// the same re-pairings, for people or as one JSON object.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "study/pair_list_study.h"
#include "study/pair_permutations.h"
#include "study/pair_statistics.h"
#include "study_file/study_file.h"

namespace quorel {

// What the ranks of `pairs`, and the p-values they give, are computed from.
inline constexpr char kRePairings[] = "re-pairings of the real text";

struct PairsOptions {
  std::string list;
  bool json = false;
  std::int64_t permutations = 0;
  std::uint64_t seed = 1;
  TieRule ties = TieRule::kAgainst;
  std::int64_t min_triples = 1;
  int threads = 0;  // 0: DefaultStudyThreads()
  std::string shard;
  std::vector<std::string> merge;
  std::string data;
  std::string in;  // a range of the text's verses, studied as a text of its own; empty: all
  std::string write_study;
  std::string plot;
  std::vector<std::string> control_data;  // other real texts, studied beside the real one
  std::optional<StudyFile> study_file;    // the study file run (quorel-study run), or none
};

// The list on another real text: its real pairing's statistics.
struct OtherTextStatistics {
  std::string file;
  std::size_t letters = 0;
  PairListStatistics statistics;
};

struct PairsReport {
  std::size_t letters = 0;
  PairListStatistics real;
  bool permuted = false;
  PermutationRanks ranks;  // ranks.others: of `others`, in their order
  std::vector<OtherTextStatistics> others;
};

void PrintPairsReport(std::string& out, const PairsOptions& options,
                      const std::vector<PairLine>& lines, const PairsPlan& plan,
                      const std::vector<FormDistance>& distances, const PairsReport& report);

void PrintPairsReportJson(std::string& written, const PairsOptions& options,
                          const std::vector<PairLine>& lines, const PairsPlan& plan,
                          const std::vector<FormDistance>& distances, const PairsReport& report);

}  // namespace quorel
