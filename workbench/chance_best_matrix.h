// SPDX-License-Identifier: GPL-3.0-or-later
// The words that stand beside a cluster search's best matrix, wherever it is shown: a matrix
// picked as the best of many finds looks unlikely whatever the text, so it is never shown without
// the p-value of a finished cluster study of the same question, or "Not yet tested against
// chance." in the same place.
#pragma once

#include <QLabel>
#include <optional>
#include <string>

#include "cluster/cluster_study.h"
#include "workbench/chance_study.h"

namespace quorel {

// The line for the best matrix: the cluster study's rank and p-value over its controls and what
// p does not mean, when `verdict` is a cluster study that ran to its end; else kNotYetTested.
// The caller passes the verdict of the question whose best matrix is shown (ChancePanel::Verdict
// after the same Ask), or none.
std::string BestMatrixChanceLine(const std::optional<ChanceVerdict>& verdict);

// A label for a pane that shows a best matrix: it starts untested and shows the line.
class BestMatrixChanceLabel final : public QLabel {
 public:
  explicit BestMatrixChanceLabel(QWidget* parent = nullptr);
  void Show(const std::optional<ChanceVerdict>& verdict);
};

}  // namespace quorel
