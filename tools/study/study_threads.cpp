// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/study/study_threads.h"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <thread>

namespace quorel {
namespace {

// The CPUs in this process's affinity mask (pid 0 is the calling process); if sched_getaffinity
// fails, the hardware's thread count, which may be 0 and is then raised to 1 by StudyThreadsFor.
int UsableCpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    return CPU_COUNT(&set);
  }
  return static_cast<int>(std::thread::hardware_concurrency());
}

}  // namespace

int StudyThreadsFor(int usable_cpus, std::optional<std::string_view> slurm_cpus_per_task) {
  int threads = std::max(1, usable_cpus);
  if (slurm_cpus_per_task) {
    const std::string_view text = *slurm_cpus_per_task;
    int given = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), given);
    // Only a whole, positive number counts: "4" caps the threads at 4, while "", "4x" or "0" leave
    // the CPU count. A value above the CPU count never raises it.
    if (!text.empty() && error == std::errc() && end == text.data() + text.size() && given >= 1) {
      threads = std::min(threads, given);
    }
  }
  return threads;
}

int DefaultStudyThreads() {
  const char* slurm = std::getenv("SLURM_CPUS_PER_TASK");
  return StudyThreadsFor(UsableCpus(),
                         slurm == nullptr ? std::nullopt : std::optional<std::string_view>(slurm));
}

}  // namespace quorel
