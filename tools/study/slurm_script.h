// SPDX-License-Identifier: GPL-3.0-or-later
// The two job scripts of `quorel-study submit --slurm`: an array job, one task a shard, and a
// merge job. Every value in them comes from the user (the study file's path, the partition, the
// time limit), so each is written in the form its reader takes as one word and nothing more: the
// shell's single quotes on the command lines, Slurm's double quotes and %% in the #SBATCH lines.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "support/expected.h"

namespace quorel {

// Where a study's parts and result go: beside the study file, named after it.
struct StudyPlaces {
  std::filesystem::path study;
  std::filesystem::path parts;   // STEM.parts/
  std::filesystem::path result;  // STEM.result.txt, and STEM.merged.json
  std::filesystem::path merged;
};
StudyPlaces PlacesOf(const std::string& study);
std::filesystem::path PartFile(const StudyPlaces& places, std::int64_t k);

// What the scripts ask of Slurm besides the study.
struct SlurmRequest {
  std::int64_t shards = 0;
  int cpus_per_task = 0;
  std::string partition;
  std::string time;
};

// Whether every value the scripts would hold can be written so that it stays one value: none may
// hold a control character (a line break would end an #SBATCH line and start a command), and the
// parts' folder no backslash (Slurm's --output reads it as an instruction). A failure is one
// sentence.
Expected<void> CheckScriptValues(const SlurmRequest& request, const StudyPlaces& places);

// A word for the shell, in single quotes.
std::string ShellWord(const std::string& word);

// The array job of the shards `tasks` (Slurm's list, "1-8" or "2,5").
std::string ArrayScript(const SlurmRequest& request, const StudyPlaces& places,
                        const std::string& tasks);
// The merge job, run after the job `array_job`.
std::string MergeScript(const SlurmRequest& request, const StudyPlaces& places,
                        const std::string& array_job);

}  // namespace quorel
