// SPDX-License-Identifier: GPL-3.0-or-later
// --plot FILE: a study's result as a picture, and how quorel-study writes it: through
// WriteOutputFile like every other output, once the study is done. The file is not held open
// while the study runs, since a pending output file would take Ctrl-C from the study (which
// reports the controls done); a name that plainly cannot be written is refused before it runs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "plot/study_plot.h"
#include "study/p_value.h"
#include "study/study_part.h"

namespace quorel {

// --plot FILE, its format (SVG, PNG or PDF) by its name's ending; any other name is refused.
void AddPlotOption(CLI::App& command, std::string& file);

// The picture's file, checked from the start of a study; nothing happens without --plot.
class PlotFile {
 public:
  // Checks `file` (when not empty): a picture's name, in a folder that exists, not a folder, and
  // a build that can draw; throws StudyFailure when it is not.
  explicit PlotFile(std::string file);
  bool Wanted() const { return !file_.empty(); }
  // Draws `plot` into the file; says why on stderr and gives false when it could not.
  bool Write(const StudyPlot& plot) const;

 private:
  std::string file_;
};

// How a control study's values read in its picture.
struct ControlPlotReading {
  std::string subject;     // what was studied: the words and their skips
  std::string values;      // what each control's value is, e.g. "finds"
  ControlValue real;       // the real text's value
  Extreme extreme;         // which way counts as doing at least as well
  std::string as_extreme;  // e.g. "with at least as many"
  std::string none;        // what a value of none means, e.g. "no pair"
};

// The study file that ran and the digests, as caption lines (none without a study file).
std::vector<std::string> StudyFileCaption(const nlohmann::json& setup);

// The picture of a control study: its controls' values, the real one marked, rank and p-value,
// and the setup as the caption.
StudyPlot ControlStudyPlot(const StudyPart& part, const ControlPlotReading& reading);

}  // namespace quorel
