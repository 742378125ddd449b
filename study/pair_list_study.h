// SPDX-License-Identifier: GPL-3.0-or-later
// The study of a list of word pairs: each distinct pair of forms is an item whose corrected
// distance c is computed once (in shards if asked), and the lines' combinations of forms are then
// summed into the statistics of the list and of its re-pairings.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "study/largest_skip.h"
#include "study/pair_permutations.h"
#include "study/pair_statistics.h"
#include "study/shard.h"
#include "study/study_result.h"

namespace quorel {

// One line of a list: the forms of its first side and of its second, final forms folded.
struct PairLine {
  int line_number = 0;  // 1-based line of the list
  std::vector<std::u16string> first;
  std::vector<std::u16string> second;
};

// What c of one pair of forms needs, kept apart from its 125 Omegas so parts can carry it.
struct FormDistance {
  bool real_in_measure = false;
  std::int64_t at_least_real = 0;
  std::int64_t triples = 0;

  bool IsDefined(std::int64_t min_triples) const {
    return real_in_measure && triples >= min_triples;
  }
  Fraction C() const { return {at_least_real, triples}; }
};

// A pair of forms as one whole number, the value of its item in a study's part:
// 512 * triples + 2 * at_least_real + real_in_measure (triples and at_least_real are at most 125).
std::int64_t PackFormDistance(const FormDistance& distance);
// Gives nothing for a number no pair of forms packs to.
std::optional<FormDistance> UnpackFormDistance(std::int64_t packed);

// The words of the list, each distinct pair of forms once, and for each combination of lines
// (first words of line i with second words of line j) the pairs of forms it holds. Without a
// permutation test only the real combinations, i with i, are needed.
struct PairsPlan {
  std::vector<std::u16string> words;
  std::vector<std::pair<std::size_t, std::size_t>> form_pairs;
  std::vector<std::vector<std::size_t>> combinations;  // [i * lines + j]
  bool all_combinations = false;
};

PairsPlan PlanPairs(const std::vector<PairLine>& lines, bool all_combinations);

// A digest (hex) of the list's words, the combinations wanted and the text, so that a part made
// from other inputs is refused by the merge.
std::string PairsFingerprint(const PairsPlan& plan, std::u16string_view letters);

struct FormDistanceRun {
  std::u16string_view letters;  // final forms folded
  const LetterCounts* counts = nullptr;
  ControlRange range;  // the pairs of forms to compute: a shard's, or all
  int workers = 1;
  const std::atomic<bool>* stop = nullptr;
  // Called on the calling thread now and then, and once at the end, with the pieces of work done
  // and their total.
  std::function<void(std::int64_t done, std::int64_t total)> progress;
};

// c of the pairs of forms in the run's range, as a study's results over all pairs of the plan;
// nothing when stopped (a pair's c needs all of its work).
std::optional<ControlResults> ComputeFormDistances(const PairsPlan& plan,
                                                   const FormDistanceRun& run);

// The distances of every pair of forms from complete results.
std::vector<FormDistance> FormDistancesOf(const ControlResults& results);

// What each combination of lines adds to the statistics.
std::vector<CombinationSummary> Summaries(const PairsPlan& plan,
                                          const std::vector<FormDistance>& distances,
                                          std::int64_t min_triples);

}  // namespace quorel
