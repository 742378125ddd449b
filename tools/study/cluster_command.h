// SPDX-License-Identifier: GPL-3.0-or-later
// quorel-study cluster: the most compact matrix of a key word and its companions, and how often
// control texts give one as compact.
#pragma once

#include <vector>

#include <CLI/CLI.hpp>

#include "tools/study/study_run.h"

namespace quorel {

void AddClusterCommand(CLI::App& app, std::vector<StudyCommand>& commands);

}  // namespace quorel
