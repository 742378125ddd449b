// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/study/slurm_script.h"

#include <algorithm>
#include <system_error>

namespace quorel {
namespace {

// ASCII controls below space, plus DEL. The unsigned cast keeps bytes above 0x7F, as in UTF-8,
// from counting as controls.
bool IsControl(char c) {
  return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

bool HasControl(const std::string& value) {
  return std::any_of(value.begin(), value.end(), IsControl);
}

// A value of an #SBATCH line as Slurm reads it back: as it is where that is one word, else in
// double quotes with " and \ escaped, as sbatch parses them.
std::string SlurmWord(const std::string& value) {
  if (value.find_first_of(" \t\"\\#'") == std::string::npos) {
    return value;
  }
  std::string quoted = "\"";
  for (const char c : value) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
    }
    quoted += c;
  }
  return quoted + "\"";
}

// A path of an #SBATCH --output line: Slurm replaces %j and the like in it, and %% gives a %.
std::string SlurmOutputFolder(const std::filesystem::path& folder) {
  // Example: /data/100%/x becomes /data/100%%/x.
  std::string escaped;
  for (const char c : folder.string()) {
    escaped += c == '%' ? std::string("%%") : std::string(1, c);
  }
  return escaped;
}

// This program, as the jobs must run it.
std::string ThisProgram() {
  std::error_code error;
  // On Linux, /proc/self/exe links to the running binary. When it cannot be read, the bare name is
  // used and the job's PATH must find it.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string("quorel-study") : self.string();
}

// A zero or negative CPU count, an empty partition and an empty time each leave their line out, so
// Slurm's defaults apply.
std::string Header(const SlurmRequest& request, const std::string& name) {
  std::string text = "#!/bin/sh\n#SBATCH --job-name=" + name + "\n";
  if (request.cpus_per_task > 0) {
    text += "#SBATCH --cpus-per-task=" + std::to_string(request.cpus_per_task) + "\n";
  }
  if (!request.partition.empty()) {
    text += "#SBATCH --partition=" + SlurmWord(request.partition) + "\n";
  }
  if (!request.time.empty()) {
    text += "#SBATCH --time=" + SlurmWord(request.time) + "\n";
  }
  return text;
}

// % is doubled first, and then the whole path is quoted as one word.
std::string OutputLine(const StudyPlaces& places, const std::string& pattern) {
  return "#SBATCH --output=" + SlurmWord(SlurmOutputFolder(places.parts) + "/" + pattern) + "\n";
}

}  // namespace

// Example: "runs/a.json" from /home/u gives /home/u/runs/a.parts, a.result.txt and a.merged.json.
StudyPlaces PlacesOf(const std::string& study) {
  StudyPlaces places;
  places.study = std::filesystem::absolute(study).lexically_normal();
  const std::filesystem::path stem = places.study.parent_path() / places.study.stem();
  places.parts = stem.string() + ".parts";
  places.result = stem.string() + ".result.txt";
  places.merged = stem.string() + ".merged.json";
  return places;
}

// ArrayScript names each part after its array task id, and MergeScript reads the parts for k from
// 1 to shards, so the tasks must be numbered 1 to M.
std::filesystem::path PartFile(const StudyPlaces& places, std::int64_t k) {
  return places.parts / ("part-" + std::to_string(k) + ".json");
}

// The first failing check is returned. A line break in any of these values would end its #SBATCH
// or exec line and start a new line of script.
Expected<void> CheckScriptValues(const SlurmRequest& request, const StudyPlaces& places) {
  const std::string nothing = "; nothing submitted";
  if (HasControl(request.partition)) {
    return Unexpected("--partition holds a control character, such as a line break" + nothing);
  }
  if (HasControl(request.time)) {
    return Unexpected("--time holds a control character, such as a line break" + nothing);
  }
  if (HasControl(places.study.string())) {
    return Unexpected(
        "the study file's path holds a control character, such as a line break, which no job "
        "script can hold; rename the folder or the file" +
        nothing);
  }
  if (HasControl(ThisProgram())) {
    return Unexpected(
        "the path of quorel-study itself holds a control character, such as a line "
        "break, which no job script can hold" +
        nothing);
  }
  if (places.parts.string().find('\\') != std::string::npos) {
    return Unexpected("the study file's path " + places.parts.parent_path().string() +
                      " holds a backslash, which Slurm's --output reads as an instruction; "
                      "rename the folder" +
                      nothing);
  }
  return {};
}

// Inside single quotes the shell expands nothing, so each ' is closed, escaped and reopened. For
// example, it's becomes 'it'\''s'.
std::string ShellWord(const std::string& word) {
  std::string quoted = "'";
  for (const char c : word) {
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return quoted + "'";
}

// The task id is left in double quotes so the job's shell expands it. exec replaces that shell
// with quorel-study.
std::string ArrayScript(const SlurmRequest& request, const StudyPlaces& places,
                        const std::string& tasks) {
  const std::string m = std::to_string(request.shards);
  return Header(request, "quorel-study") + "#SBATCH --array=" + tasks + "\n" +
         OutputLine(places, "slurm-%A_%a.out") + "exec " + ShellWord(ThisProgram()) + " run " +
         ShellWord(places.study.string()) + " --shard \"${SLURM_ARRAY_TASK_ID}/" + m + "\" -o " +
         ShellWord(places.parts.string()) + "/part-\"${SLURM_ARRAY_TASK_ID}\".json\n";
}

// afterany starts the merge once the array job has ended, however its tasks ended, and the merge
// names every part from 1 to shards.
std::string MergeScript(const SlurmRequest& request, const StudyPlaces& places,
                        const std::string& array_job) {
  std::string parts;
  for (std::int64_t k = 1; k <= request.shards; ++k) {
    parts += ' ';
    parts += ShellWord(PartFile(places, k).string());
  }
  SlurmRequest one = request;
  // Dropping the CPU count keeps the merge job from asking for what each shard asked for.
  one.cpus_per_task = 0;
  return Header(one, "quorel-study-merge") + "#SBATCH --dependency=afterany:" + array_job + "\n" +
         OutputLine(places, "slurm-merge-%j.out") + "exec " + ShellWord(ThisProgram()) +
         " merge -o " + ShellWord(places.merged.string()) + parts + " > " +
         ShellWord(places.result.string()) + "\n";
}

}  // namespace quorel
