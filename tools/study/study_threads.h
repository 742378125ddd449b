// SPDX-License-Identifier: GPL-3.0-or-later
// How many threads a study uses when --threads is not given: the CPUs this process may run on
// (taskset, a container's or a batch system's CPU set), or Slurm's CPUs per task when that is
// set and smaller, so that a study on a shared node takes what it was given and no more.
#pragma once

#include <optional>
#include <string_view>

namespace quorel {

// The smaller of `usable_cpus` (at least 1) and SLURM_CPUS_PER_TASK when that is a whole number
// of 1 or more; a value that is not is left aside.
int StudyThreadsFor(int usable_cpus, std::optional<std::string_view> slurm_cpus_per_task);

// StudyThreadsFor this process's CPU set (sched_getaffinity) and environment.
int DefaultStudyThreads();

}  // namespace quorel
