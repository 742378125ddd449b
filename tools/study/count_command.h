// SPDX-License-Identifier: GPL-3.0-or-later
// quorel-study count: how many finds a word has in the text, and how often control texts have as
// many.
#pragma once

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "tools/study/ready_study.h"
#include "tools/study/study_kind.h"
#include "tools/study/study_run.h"

namespace quorel {

void AddCountCommand(CLI::App& app, std::vector<StudyCommand>& commands);

// The count study of `word` at skips MIN to MAX as typed (`both`: backwards too), as
// `quorel-study count` runs it with `options`; throws StudyFailure.
ReadyStudy ReadyCountStudy(const StudyOptions& options, const std::string& word,
                           const std::string& min, const std::string& max, bool both);
// How a count study's result reads (its report and picture).
StudyKind CountStudyKind();

}  // namespace quorel
