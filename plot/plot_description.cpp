// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/plot_drawing.h"

#include <cstdio>

namespace quorel {
namespace {

// Bar edges with the digits a double needs to be read back exactly.
std::string Edge(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

}  // namespace

std::string PlotBarsDescription(const StudyPlot& plot) {
  std::string text;
  for (const PlotPanel& panel : plot.panels) {
    std::string line = panel.title + ":";
    for (const PlotBar& bar : panel.bars) {
      line.append(" [").append(Edge(bar.low)).append(", ").append(Edge(bar.high)).append(") ");
      line.append(std::to_string(bar.count)).append(";");
    }
    if (panel.without_value > 0) {
      line.append(" ").append(panel.without_label).append(" ");
      line.append(std::to_string(panel.without_value)).append(";");
    }
    line.back() = '\n';
    text += line;
  }
  return text;
}

}  // namespace quorel
