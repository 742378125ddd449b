// SPDX-License-Identifier: GPL-3.0-or-later
#include "study/pair_list_study.h"

#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <map>
#include <thread>

#include "study/distance_table.h"
#include "study/perturbed_family.h"

namespace quorel {
namespace {

// Plans a list of word pairs as distinct words and distinct form pairs, computes each form pair's
// corrected distance as a packed item of a study's results, and sums the distances into one
// summary per combination of lines. The indices PlanPairs fixes are the ones every later step
// reads, so one plan must be used throughout. Keeping at_least_real below kTriplesLimit lets its
// field and the flag bit fit below the triples field.
constexpr std::int64_t kTriplesLimit = 256;  // more than kPerturbationCount

}  // namespace

// Example: triples 125, at_least_real 3 and the flag set give 512 * 125 + 2 * 3 + 1 = 64007.
std::int64_t PackFormDistance(const FormDistance& distance) {
  return 2 * kTriplesLimit * distance.triples + 2 * distance.at_least_real +
         (distance.real_in_measure ? 1 : 0);
}

// 64007 unpacks to flag 1, at_least_real 32003 % 256 = 3 and triples 64007 / 512 = 125; more
// successes than triples, or too many triples, is refused.
std::optional<FormDistance> UnpackFormDistance(std::int64_t packed) {
  if (packed < 0) {
    return std::nullopt;
  }
  FormDistance distance;
  distance.real_in_measure = packed % 2 == 1;
  distance.at_least_real = packed / 2 % kTriplesLimit;
  distance.triples = packed / (2 * kTriplesLimit);
  if (distance.triples > kPerturbationCount || distance.at_least_real > distance.triples) {
    return std::nullopt;
  }
  return distance;
}

PairsPlan PlanPairs(const std::vector<PairLine>& lines, bool all_combinations) {
  PairsPlan plan;
  plan.all_combinations = all_combinations;
  std::map<std::u16string, std::size_t> word_index;
  const auto index_of = [&](const std::u16string& word) {
    const auto [at, added] = word_index.emplace(word, plan.words.size());
    if (added) {
      plan.words.push_back(word);
    }
    return at->second;
  };
  std::map<std::pair<std::size_t, std::size_t>, std::size_t> pair_index;
  const std::size_t n = lines.size();
  // The whole n by n grid exists; without all_combinations only the diagonal cells i * n + i are
  // filled and the rest stay empty.
  plan.combinations.resize(n * n);
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) {
      if (!all_combinations && i != j) {
        continue;
      }
      for (const std::u16string& first : lines[i].first) {
        for (const std::u16string& second : lines[j].second) {
          const std::pair<std::size_t, std::size_t> key{index_of(first), index_of(second)};
          // A pair met in several cells is stored once, so its distance is computed once; a line
          // that repeats a form lists the same index twice in its cell.
          const auto [at, added] = pair_index.emplace(key, plan.form_pairs.size());
          if (added) {
            plan.form_pairs.push_back(key);
          }
          plan.combinations[i * n + j].push_back(at->second);
        }
      }
    }
  }
  return plan;
}

// FNV-1a.
std::string PairsFingerprint(const PairsPlan& plan, std::u16string_view letters) {
  std::uint64_t hash = 0xCBF29CE484222325ULL;
  const auto add = [&hash](std::uint64_t value) {
    hash ^= value;
    hash *= 0x100000001B3ULL;
  };
  for (const char16_t c : letters) {
    add(c);
  }
  add(plan.all_combinations ? 1 : 2);
  for (const auto& [first, second] : plan.form_pairs) {
    for (const std::size_t word : {first, second}) {
      for (const char16_t c : plan.words[word]) {
        add(c);
      }
      // A value no char16_t can take ends each word, so moving a boundary between two words
      // changes the digest.
      add(0x10000);
    }
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016" PRIx64, hash);
  return text;
}

std::optional<ControlResults> ComputeFormDistances(const PairsPlan& plan,
                                                   const FormDistanceRun& run) {
  DistanceTableJob job;
  job.letters = run.letters;
  job.counts = run.counts;
  job.words = plan.words;
  for (std::int64_t i = run.range.first; i < run.range.end; ++i) {
    job.pairs.push_back(plan.form_pairs[static_cast<std::size_t>(i)]);
  }
  std::atomic<std::int64_t> done{0};
  const std::int64_t total = DistanceTableWork(job);
  const std::atomic<bool> never{false};
  const std::atomic<bool>& stop = run.stop != nullptr ? *run.stop : never;
  std::vector<CorrectedDistance> distances;
  // The table is computed on its own thread while this one polls the shared done count; distances
  // is read only after the join.
  std::thread worker([&] { distances = ComputeDistanceTable(job, run.workers, stop, done); });
  // Looks often, so a short study does not wait, and reports every tenth look.
  for (int look = 0; done.load() < total && !stop.load(); ++look) {
    if (look % 10 == 0 && run.progress) {
      run.progress(done.load(), total);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  worker.join();
  if (run.progress) {
    run.progress(done.load(), total);
  }
  if (stop.load()) {
    return std::nullopt;
  }
  ControlResults results;
  // The total covers every pair of the plan, not just the range, and indices are offset by
  // range.first, so shards share one index space.
  results.total = static_cast<std::int64_t>(plan.form_pairs.size());
  for (std::size_t c = 0; c < distances.size(); ++c) {
    const CorrectedDistance& d = distances[c];
    results.values.push_back(
        {run.range.first + static_cast<std::int64_t>(c),
         PackFormDistance({d.in_measure[kRealPerturbation], d.at_least_real, d.triples})});
  }
  return results;
}

std::vector<FormDistance> FormDistancesOf(const ControlResults& results) {
  std::vector<FormDistance> distances(static_cast<std::size_t>(results.total));
  for (const IndexedValue& item : results.values) {
    // A pair missing from the results keeps a default FormDistance, whose flag is false, so it
    // counts as undefined.
    distances[static_cast<std::size_t>(item.index)] = *UnpackFormDistance(item.value.value_or(0));
  }
  return distances;
}

std::vector<CombinationSummary> Summaries(const PairsPlan& plan,
                                          const std::vector<FormDistance>& distances,
                                          std::int64_t min_triples) {
  std::vector<CombinationSummary> cells(plan.combinations.size());
  for (std::size_t cell = 0; cell < cells.size(); ++cell) {
    for (const std::size_t pair : plan.combinations[cell]) {
      const FormDistance& d = distances[pair];
      // Only defined pairs count; each adds ln(at_least_real / triples) to the log product.
      if (d.IsDefined(min_triples)) {
        ++cells[cell].defined;
        cells[cell].small += AtMostOneFifth(d.C()) ? 1 : 0;
        cells[cell].log_product +=
            std::log(static_cast<double>(d.at_least_real) / static_cast<double>(d.triples));
      }
    }
  }
  return cells;
}

}  // namespace quorel
