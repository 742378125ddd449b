// SPDX-License-Identifier: GPL-3.0-or-later
// A console reporter that also keeps, for each benchmark, its least CPU time over the repetitions
// and its counters, so that a benchmark program can print its own table once all have run.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace quorel::bench {

class LeastTimeReporter : public benchmark::ConsoleReporter {
 public:
  struct Result {
    double cpu_seconds = 0;  // the least over repetitions
    std::map<std::string, double> counters;

    // The counter's value, or `otherwise` when the benchmark did not set it.
    double Counter(const std::string& name, double otherwise = 0) const {
      const auto found = counters.find(name);
      return found == counters.end() ? otherwise : found->second;
    }
  };

  // Colours only for a terminal, so that the table reads well in a log.
  explicit LeastTimeReporter(bool colour)
      : ConsoleReporter(colour ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override;

  // The benchmark named `name` (its function name, without repetition suffixes), if it ran.
  const Result* Find(const std::string& name) const;

 private:
  std::map<std::string, Result> results_;
};

}  // namespace quorel::bench
