// SPDX-License-Identifier: GPL-3.0-or-later
// A study's default number of threads: the CPUs the process may use, or Slurm's CPUs per task.
#include <gtest/gtest.h>
#include <sched.h>

#include <cstdlib>

#include "tools/study/study_threads.h"

namespace quorel {
namespace {

TEST(StudyThreads, TheSmallerOfTheUsableCpusAndSlurmsCpusPerTask) {
  struct Case {
    int usable;
    std::optional<std::string_view> slurm;
    int threads;
  };
  const Case cases[] = {
      {8, std::nullopt, 8}, {8, "2", 2},  {2, "8", 2},           {1, "1", 1},
      {0, std::nullopt, 1}, {8, "", 8},   {8, "0", 8},           {8, "-3", 8},
      {8, "4x", 8},         {8, " 4", 8}, {8, "99999999999", 8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StudyThreadsFor(c.usable, c.slurm), c.threads)
        << c.usable << " " << c.slurm.value_or("(unset)");
  }
}

// The process's own CPU set, as taskset or a batch system sets it, not the machine's cores.
TEST(StudyThreads, FollowTheProcesssCpuSetAndEnvironment) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  unsetenv("SLURM_CPUS_PER_TASK");
  EXPECT_EQ(DefaultStudyThreads(), CPU_COUNT(&all));
  int first = 0;
  while (!CPU_ISSET(first, &all)) {
    ++first;
  }
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  EXPECT_EQ(DefaultStudyThreads(), 1);
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
  setenv("SLURM_CPUS_PER_TASK", "1", 1);
  EXPECT_EQ(DefaultStudyThreads(), 1);
  unsetenv("SLURM_CPUS_PER_TASK");
}

}  // namespace
}  // namespace quorel
