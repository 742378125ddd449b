// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of `quorel-study pairs`: the re-pairings' P1 and P2 on a scale of logarithms, the
// real pairing's marked, with their ranks.
#pragma once

#include <cstddef>
#include <string>

#include "plot/study_plot.h"
#include "tools/study/pairs_report.h"

namespace quorel {

// The re-pairings' P1 and P2, counted as they are tried.
struct RepairingValues {
  LogHistogram p1;
  LogHistogram p2;

  void Add(const PairListStatistics& statistics) {
    p1.Add(statistics.p1);
    p2.Add(statistics.p2);
  }
};

StudyPlot PairsPlot(const PairsOptions& options, const PairsReport& report,
                    const RepairingValues& values, std::size_t lines,
                    const std::string& text_digest);

}  // namespace quorel
