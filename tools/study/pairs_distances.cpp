// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/study/pairs_distances.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "study/pair_permutations.h"
#include "tools/study/interrupt.h"
#include "tools/study/progress_bar.h"
#include "tools/study/study_run.h"
#include "tools/study/study_threads.h"

namespace quorel {

StudyPart ComputePairsPart(const PairsOptions& options, const DistanceText& text,
                           const PairsPlan& plan, const std::string& fingerprint, Shard shard) {
  StudyPart part;
  part.study = kPairsStudy;
  // The setup holds only the fingerprint, which MergeParts compares; `real` stays an empty object.
  part.setup = nlohmann::json{{"fingerprint", fingerprint}}.dump();
  part.real = nlohmann::json::object().dump();
  part.shard = shard;
  // The part covers only the shard's slice of the plan's pairs of forms.
  part.range = ShardRange(shard, static_cast<std::int64_t>(plan.form_pairs.size()));
  FormDistanceRun run;
  run.letters = text.letters;
  run.counts = &text.counts;
  run.range = part.range;
  // Zero or fewer threads means the default count.
  run.workers = options.threads > 0 ? options.threads : DefaultStudyThreads();
  // The computation polls the Ctrl-C flag and stops when it is set.
  run.stop = &StudyInterrupted();
  std::optional<ProgressBar> progress;
  std::int64_t done = 0;
  std::int64_t work = 0;
  // The bar is made at the first report, once the total is known. `done` and `work` are kept for
  // the message given on interruption.
  run.progress = [&](std::int64_t now_done, std::int64_t total) {
    if (!progress) {
      progress.emplace(stderr, total);
    }
    done = now_done;
    work = total;
    progress->Show(done);
  };
  std::optional<ControlResults> results = ComputeFormDistances(plan, run);
  // Clears the bar before any message is printed.
  progress.reset();
  // No results means the run was stopped by Ctrl-C; nothing partial is kept.
  if (!results) {
    throw StudyFailure{"interrupted after " + std::to_string(done) + " of " + std::to_string(work) +
                           " words and pairs; no distance or statistic was reported",
                       kExitInterrupted};
  }
  part.controls = std::move(*results);
  return part;
}

std::vector<OtherTextStatistics> StudyControlData(const PairsOptions& options,
                                                  const std::vector<PairLine>& lines) {
  std::vector<OtherTextStatistics> others;
  // Without --control-data nothing is loaded or computed.
  if (options.control_data.empty()) {
    return others;
  }
  // Only the real pairing is needed on the other texts, because only the real text is re-paired.
  const PairsPlan real_pairing = PlanPairs(lines, false);
  for (const std::string& file : options.control_data) {
    DistanceText text;
    try {
      text = LoadDistanceText(file);
    } catch (const StudyFailure& failure) {
      // Puts the option name in front of a load failure, keeping its status.
      throw StudyFailure{"--control-data: " + failure.message, failure.status};
    }
    // The fingerprint is empty because this part is never written or merged.
    const StudyPart part = ComputePairsPart(options, text, real_pairing, "", Shard{});
    const PermutationTest test(
        Summaries(real_pairing, FormDistancesOf(part.controls), options.min_triples),
        static_cast<std::int64_t>(lines.size()));
    others.push_back({file, text.letters.size(), test.Real()});
  }
  return others;
}

}  // namespace quorel
