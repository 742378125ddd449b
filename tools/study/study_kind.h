// SPDX-License-Identifier: GPL-3.0-or-later
// The kinds of study quorel-study knows. A kind registers once, from the command that runs it:
// its name (the subcommand's, and the `study` of its parts), what values its items can take, how
// its result reads and how it runs a study file; `merge` and `run` then treat it like any other.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "plot/study_plot.h"
#include "study/study_part.h"
#include "study_file/study_file.h"

namespace quorel {

struct RunArguments;

// A study's result for people (one line) or as one JSON object.
using StudyReport = std::function<std::string(const StudyPart&, bool json)>;

struct StudyKind {
  std::string name;
  PartValues values;
  StudyReport report;
  // Runs a study file of this kind with run's own options, its keys taken as the options they
  // stand for; gives the exit status, or throws StudyFailure naming a key and its line. Nothing
  // for a kind without study files.
  std::function<int(const StudyFile&, const RunArguments&)> run_file;
  // The result as a picture (--plot); nothing for a kind whose parts cannot be drawn alone.
  std::function<StudyPlot(const StudyPart&)> plot;
};

void RegisterStudyKind(StudyKind kind);
// Nothing when no kind has this name.
const StudyKind* FindStudyKind(const std::string& name);

}  // namespace quorel
