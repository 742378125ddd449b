// SPDX-License-Identifier: GPL-3.0-or-later
// A console reporter that also keeps each benchmark's time and counters, and prints the table
// of the scan benchmarks when all have run: direct against fast time and their ratio per word,
// both reading directions against one, preparation against one direct skip, and the heap a fast
// run holds.
#pragma once

#include <string>
#include <vector>

#include "least_time_reporter.h"

namespace quorel::bench {

class ScanTableReporter : public LeastTimeReporter {
 public:
  // `words` are the labels that follow "direct/", "fast/", ... in the benchmark names.
  ScanTableReporter(std::vector<std::string> words, bool colour)
      : LeastTimeReporter(colour), words_(std::move(words)) {}

  void Finalize() override;

 private:
  void PrintRangeTable() const;
  void PrintBothDirections() const;
  void PrintPreparation() const;

  std::vector<std::string> words_;
};

}  // namespace quorel::bench
