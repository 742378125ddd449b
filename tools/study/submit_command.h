// SPDX-License-Identifier: GPL-3.0-or-later
// `quorel-study submit --slurm`: a study file run as a Slurm array job, one task a shard, and a
// merge job that waits for it. sbatch is the only thing that talks to Slurm.
#pragma once

#include <vector>

#include <CLI/CLI.hpp>

#include "tools/study/study_run.h"

namespace quorel {

void AddSubmitCommand(CLI::App& app, std::vector<StudyCommand>& commands);

}  // namespace quorel
