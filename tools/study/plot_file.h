// SPDX-License-Identifier: GPL-3.0-or-later
// --plot FILE: a study's result as a picture, and how quorel-study writes it. The file is opened
// before the study runs, so a name that cannot be written fails at once, and written through
// OutputFile like every other output.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "plot/study_plot.h"
#include "study/p_value.h"
#include "study/study_part.h"
#include "support/output_file.h"

namespace quorel {

// --plot FILE, its format (SVG, PNG or PDF) by its name's ending; any other name is refused.
void AddPlotOption(CLI::App& command, std::string& file);

// The picture's file, open from the start of a study; nothing happens without --plot.
class PlotFile {
 public:
  // Opens `file` (when not empty); throws StudyFailure when it cannot be written.
  explicit PlotFile(const std::string& file);
  bool Wanted() const { return output_ != nullptr; }
  // Draws `plot` into the file; says why on stderr and gives false when it could not.
  bool Write(const StudyPlot& plot);

 private:
  std::unique_ptr<OutputFile> output_;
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

// The picture of a control study: its controls' values, the real one marked, rank and p-value,
// and the setup as the caption.
StudyPlot ControlStudyPlot(const StudyPart& part, const ControlPlotReading& reading);

}  // namespace quorel
