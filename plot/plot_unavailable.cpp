// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing of a build without Qt: every picture is refused.
#include "plot/plot_drawing.h"

namespace quorel {

std::optional<std::string> PlotDrawingRefusal() {
  return "this build of quorel has no Qt, so it cannot draw pictures (build it with "
         "QUOREL_BUILD_UI=ON)";
}

Expected<std::string> StudyPlotBytes(const StudyPlot&, PictureFormat) {
  return Unexpected(*PlotDrawingRefusal());
}

}  // namespace quorel
