// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/study/pairs_plot.h"

#include "support/plain_numbers.h"
#include "tools/study/plot_file.h"
#include "tools/study/study_file_run.h"

namespace quorel {
namespace {

// `out_of` counts the real pairing too, so the title speaks of out_of - 1 re-pairings.
PlotPanel RepairingPanel(const std::string& name, const LogHistogram& values, double real,
                         std::int64_t rank, std::int64_t out_of) {
  PlotPanel panel;
  panel.title = name + " of each of " + CountOf(out_of - 1, "random re-pairing");
  panel.logarithmic = true;
  panel.bars = values.Bars(real);
  // A logarithmic scale cannot place a value of 0 or below, so such values are counted apart under
  // the label "0".
  panel.without_value = values.NotPositive();
  panel.without_label = "0";
  // The real value is marked on the scale only when it is positive, for the same reason; its label
  // shows it either way.
  if (real > 0) {
    panel.real = real;
  }
  panel.real_label = "the list: " + name + " = " + PlainDecimal(real, 4);
  // For example, rank 3 of 1001 reads 3/1001, about 0.003, as the share of the pairings at or
  // below the list's.
  panel.verdict = "rank " + std::to_string(rank) + " of " + std::to_string(out_of) + " (" +
                  PlainDecimal(static_cast<double>(rank) / static_cast<double>(out_of), 4) +
                  " of the pairings have " + name + " at most the list's)";
  return panel;
}

}  // namespace

StudyPlot PairsPlot(const PairsOptions& options, const PairsReport& report,
                    const RepairingValues& values, std::size_t lines,
                    const std::string& text_digest) {
  // Counts the real pairing among the pairings it is ranked in: 1000 re-pairings give 1001.
  const std::int64_t out_of = report.ranks.permutations + 1;
  StudyPlot plot;
  plot.title = "quorel-study pairs: " + options.list;
  plot.panels.push_back(
      RepairingPanel("P1", values.p1, report.real.p1, report.ranks.p1_rank, out_of));
  plot.panels.push_back(
      RepairingPanel("P2", values.p2, report.real.p2, report.ranks.p2_rank, out_of));
  plot.caption = {
      "list " + options.list + ": " + CountOf(static_cast<std::int64_t>(lines), "line") +
          ", N = " + CountOf(report.real.n, "pair") +
          " with c defined, k = " + std::to_string(report.real.k) + " with c <= 1/5",
      CountOf(report.ranks.permutations, "re-pairing") + " of the first words with the second " +
          "(seed " + std::to_string(options.seed) + "), ties counted " +
          (options.ties == TieRule::kAgainst ? "against" : "for") + " the list",
      "text: " + std::to_string(report.letters) + " letters, digest " + text_digest,
      "a rank is the list's place among the pairings; it says how often chance pairs do as well, "
      "not that the list's pairing is meant"};
  // The study file's setup, if any, adds its own caption lines.
  for (std::string& line : StudyFileCaption(StudyFileSetupOf(options.study_file))) {
    plot.caption.push_back(std::move(line));
  }
  // After Ctrl-C the plot still draws the re-pairings that were done, and is marked as incomplete.
  if (report.ranks.permutations < options.permutations) {
    plot.incomplete = "INCOMPLETE (" + std::to_string(report.ranks.permutations) + " of " +
                      std::to_string(options.permutations) +
                      " re-pairings done, ranks over those only)";
  }
  return plot;
}

}  // namespace quorel
