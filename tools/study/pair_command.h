// SPDX-License-Identifier: GPL-3.0-or-later
// quorel-study pair: how close two words come in the text, and how often control texts bring them
// as close.
#pragma once

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "tools/study/ready_study.h"
#include "tools/study/study_kind.h"
#include "tools/study/study_run.h"

namespace quorel {

void AddPairCommand(CLI::App& app, std::vector<StudyCommand>& commands);

// The pair study of two words at |skip| MIN to MAX as typed, as `quorel-study pair` runs it with
// `options`; throws StudyFailure.
ReadyStudy ReadyPairStudy(const StudyOptions& options, const std::string& first,
                          const std::string& second, const std::string& min,
                          const std::string& max);
// How a pair study's result reads (its report and picture).
StudyKind PairStudyKind();

}  // namespace quorel
