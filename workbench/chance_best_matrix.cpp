// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/chance_best_matrix.h"

#include "matrix_draw/logical_order.h"

namespace quorel {

std::string BestMatrixChanceLine(const std::optional<ChanceVerdict>& verdict) {
  // Any missing piece gives the untested line rather than a partial one: no verdict, an unfinished
  // run, a study other than "cluster", no plot, no panels, or a caption of fewer than two lines.
  if (!verdict || !verdict->complete || verdict->study != "cluster" || !verdict->plot ||
      verdict->plot->panels.empty() || verdict->plot->caption.size() < 2) {
    return kNotYetTested;
  }
  // The picture's verdict and caption are the cluster report's own words (rank, p, controls).
  return "Tested against chance: " + verdict->plot->panels.front().verdict + ", over " +
         verdict->plot->caption[1] + ". " + verdict->meaning;
}

BestMatrixChanceLabel::BestMatrixChanceLabel(QWidget* parent) : QLabel(parent) {
  setObjectName(QStringLiteral("bestMatrixChance"));
  setAccessibleName(QStringLiteral("Best matrix tested against chance"));
  setWordWrap(true);
  setTextInteractionFlags(Qt::TextSelectableByMouse);
  // The label starts with the untested line, so a best matrix is never shown without one.
  Show(std::nullopt);
}

void BestMatrixChanceLabel::Show(const std::optional<ChanceVerdict>& verdict) {
  setText(InLogicalOrder(QString::fromStdString(BestMatrixChanceLine(verdict))));
}

}  // namespace quorel
