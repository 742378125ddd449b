// SPDX-License-Identifier: GPL-3.0-or-later
#include "study/control_study.h"

#include <vector>

#include "study/control_runner.h"

namespace quorel {

// Gives each worker its own scratch string to build a control text in, and stores each measured
// value in a range-sized vector at index minus range.first, so no two workers write one slot. Only
// the indices RunControls reports done are copied out, in its increasing order, with total set to
// the study's N rather than the range's size.
ControlResults RunControlStudy(const ControlStudyRun& run, const ControlMeasure& measure) {
  ControlRunOptions options;
  options.workers = run.workers;
  options.stop = run.stop;
  options.progress = run.progress;
  const ControlRange range = run.range;
  std::vector<std::u16string> scratch(static_cast<std::size_t>(std::max(1, run.workers)));
  std::vector<ControlValue> values(static_cast<std::size_t>(range.Size()));
  const std::vector<std::int64_t> done =
      RunControls(range, options, [&](std::int64_t index, int worker) {
        std::u16string& control = scratch[static_cast<std::size_t>(worker)];
        MakeControlText(*run.source, run.seed, static_cast<std::uint64_t>(index), control);
        values[static_cast<std::size_t>(index - range.first)] = measure(index, control);
      });
  ControlResults results;
  results.total = run.controls;
  for (const std::int64_t index : done) {
    results.values.push_back({index, values[static_cast<std::size_t>(index - range.first)]});
  }
  return results;
}

}  // namespace quorel
