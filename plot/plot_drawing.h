// SPDX-License-Identifier: GPL-3.0-or-later
// A study's picture drawn as a PNG, SVG (its words kept as text) or PDF file's bytes, off
// screen: no display is needed or used. In a build without Qt, every drawing fails with a
// sentence saying so.
#pragma once

#include <optional>
#include <string>

#include "plot/study_plot.h"
#include "support/expected.h"
#include "support/picture_format.h"

namespace quorel {

Expected<std::string> StudyPlotBytes(const StudyPlot& plot, PictureFormat format);

// Why this build cannot draw (one sentence), so that a study asked for a picture is refused before
// it runs; nothing where it can.
std::optional<std::string> PlotDrawingRefusal();

// The description an SVG carries of its panels' bars, one line a panel, so that what the picture
// shows can be read back: "TITLE: [LOW, HIGH) COUNT; ... [LOW, HIGH) COUNT; NONE COUNT".
std::string PlotBarsDescription(const StudyPlot& plot);

}  // namespace quorel
