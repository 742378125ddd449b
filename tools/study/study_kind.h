// SPDX-License-Identifier: GPL-3.0-or-later
// The kinds of study quorel-study knows. A kind registers once, from the command that runs it:
// its name (the subcommand's, and the `study` of its parts), what values its items can take, and
// how its result reads; `merge` then reads, checks and reports its parts like any other's.
#pragma once

#include <functional>
#include <string>

#include "study/study_part.h"

namespace quorel {

// A study's result for people (one line) or as one JSON object.
using StudyReport = std::function<std::string(const StudyPart&, bool json)>;

struct StudyKind {
  std::string name;
  PartValues values;
  StudyReport report;
};

void RegisterStudyKind(StudyKind kind);
// Nothing when no kind has this name.
const StudyKind* FindStudyKind(const std::string& name);

}  // namespace quorel
