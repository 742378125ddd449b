// SPDX-License-Identifier: GPL-3.0-or-later
// quorel-study editions A B: where two editions of a text differ, letter by letter.
#pragma once

#include <CLI/CLI.hpp>
#include <vector>

#include "tools/study/study_run.h"

namespace quorel {

// Adds the subcommand `editions` to `app` and how it runs to `commands`.
void AddEditionsCommand(CLI::App& app, std::vector<StudyCommand>& commands);

}  // namespace quorel
