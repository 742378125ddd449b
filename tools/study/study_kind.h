// SPDX-License-Identifier: GPL-3.0-or-later
// The kinds of study quorel-study knows. A kind registers once, from the command that runs it:
// its name (the subcommand's, and the `study` of its parts), what values its items can take, how
// its result reads and how a study file's keys become its arguments; `merge` and `run` then
// treat it like any other.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "plot/study_plot.h"
#include "study/study_part.h"
#include "tools/study/study_file.h"

namespace quorel {

// A study's result for people (one line) or as one JSON object.
using StudyReport = std::function<std::string(const StudyPart&, bool json)>;

struct StudyKind {
  std::string name;
  PartValues values;
  StudyReport report;
  // The kind's arguments (after its subcommand's name) from a study file's keys; throws
  // StudyFailure naming a key and its line. Nothing for a kind without study files.
  std::function<std::vector<std::string>(const StudyFile&)> arguments_of;
  // The result as a picture (--plot); nothing for a kind whose parts cannot be drawn alone.
  std::function<StudyPlot(const StudyPart&)> plot;
};

void RegisterStudyKind(StudyKind kind);
// Nothing when no kind has this name.
const StudyKind* FindStudyKind(const std::string& name);

}  // namespace quorel
