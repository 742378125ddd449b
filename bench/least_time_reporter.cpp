// SPDX-License-Identifier: GPL-3.0-or-later
#include "least_time_reporter.h"

namespace quorel::bench {

void LeastTimeReporter::ReportRuns(const std::vector<Run>& runs) {
  // The tabular output is printed first, just as a plain ConsoleReporter prints it.
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    // Only single repetitions count, so aggregate rows and failed runs are left out.
    if (run.run_type != Run::RT_Iteration || run.error_occurred) {
      continue;
    }
    // Converts from the run's unit to seconds: 12 in milliseconds divided by 1000 gives 0.012.
    const double seconds =
        run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    // Keyed by function name, so all repetitions of one benchmark share an entry.
    auto [entry, added] = results_.try_emplace(run.run_name.function_name);
    if (added || seconds < entry->second.cpu_seconds) {
      entry->second.cpu_seconds = seconds;
    }
    // Each repetition overwrites the counters, so those of the last repetition remain, not those
    // of the fastest.
    for (const auto& [counter, value] : run.counters) {
      entry->second.counters[counter] = value.value;
    }
  }
}

const LeastTimeReporter::Result* LeastTimeReporter::Find(const std::string& name) const {
  const auto entry = results_.find(name);
  return entry == results_.end() ? nullptr : &entry->second;
}

}  // namespace quorel::bench
