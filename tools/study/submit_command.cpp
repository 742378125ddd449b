// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/study/submit_command.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "support/output_file.h"
#include "tools/study/partial_file.h"
#include "tools/study/slurm_script.h"
#include "tools/study/study_file.h"
#include "tools/study/study_output.h"

namespace quorel {
namespace {

struct SubmitArguments {
  std::string study;
  bool slurm = false;
  SlurmRequest request;
  bool dry_run = false;
  bool missing = false;
};

// The shards whose parts are missing or incomplete, as Slurm's array list ("2,5"), or all.
std::string TasksToRun(const SubmitArguments& arguments, const StudyPlaces& places) {
  if (!arguments.missing) {
    return "1-" + std::to_string(arguments.request.shards);
  }
  std::string tasks;
  for (std::int64_t k = 1; k <= arguments.request.shards; ++k) {
    const Expected<StudyPart> part = ReadPart(PartFile(places, k));
    if (!part || part->shard != Shard{k, arguments.request.shards} ||
        static_cast<std::int64_t>(part->controls.values.size()) != part->range.Size()) {
      tasks += (tasks.empty() ? "" : ",") + std::to_string(k);
    }
  }
  return tasks;
}

// Submits `script` (written to `file`) with sbatch; gives the job id.
std::string Submit(const std::filesystem::path& file, const std::string& script) {
  if (const Expected<void> written = WriteOutputFile(file, script, Overwrite::kReplace); !written) {
    throw StudyFailure{written.error(), kExitNotWritten};
  }
  const std::string command = "sbatch --parsable " + ShellWord(file.string());
  std::unique_ptr<FILE, int (*)(FILE*)> sbatch(popen(command.c_str(), "r"), pclose);
  std::string out;
  char buffer[256];
  while (sbatch && std::fgets(buffer, sizeof buffer, sbatch.get()) != nullptr) {
    out += buffer;
  }
  const int status = sbatch ? pclose(sbatch.release()) : -1;
  const std::string id = out.substr(0, out.find_first_of(";\n"));
  if (status != 0 || id.empty() || id.find_first_not_of("0123456789") != std::string::npos) {
    throw StudyFailure{"sbatch did not take " + file.string() +
                       " (is Slurm's sbatch installed "
                       "and its cluster reachable?)"};
  }
  return id;
}

int RunSubmit(const SubmitArguments& arguments) {
  if (!arguments.slurm) {
    throw StudyFailure{"submit needs --slurm, the only batch system it writes jobs for"};
  }
  if (const Expected<StudyFile> study = ReadStudyFile(arguments.study); !study) {
    throw StudyFailure{study.error()};
  }
  const StudyPlaces places = PlacesOf(arguments.study);
  if (const Expected<void> writable = CheckScriptValues(arguments.request, places); !writable) {
    throw StudyFailure{writable.error()};
  }
  const std::string tasks = TasksToRun(arguments, places);
  if (tasks.empty()) {
    std::fprintf(stderr, "quorel-study: all %lld parts are there and complete; nothing submitted\n",
                 static_cast<long long>(arguments.request.shards));
    return kExitDone;
  }
  if (arguments.dry_run) {
    const bool written = WriteStdout(ArrayScript(arguments.request, places, tasks) + "\n" +
                                     MergeScript(arguments.request, places, "JOBID"));
    return written ? kExitDone : kExitNotWritten;
  }
  std::error_code error;
  std::filesystem::create_directories(places.parts, error);
  const std::string array =
      Submit(places.parts / "array.sbatch", ArrayScript(arguments.request, places, tasks));
  const std::string merge =
      Submit(places.parts / "merge.sbatch", MergeScript(arguments.request, places, array));
  return WriteStdout("array job " + array + " (tasks " + tasks + "), merge job " + merge + "\n")
             ? kExitDone
             : kExitNotWritten;
}

}  // namespace

void AddSubmitCommand(CLI::App& app, std::vector<StudyCommand>& commands) {
  const auto [command, arguments] = AddStudyCommand(
      app, commands, "submit",
      "Submit the study file STUDY as a Slurm array job of M shards and a merge job", RunSubmit);
  AddRequiredTexts(*command, {{"STUDY", &arguments->study, "The study file"}});
  command->add_flag("--slurm", arguments->slurm, "Submit to Slurm with sbatch")->required();
  command
      ->add_option("--shards", arguments->request.shards, "M, the number of shards (array tasks)")
      ->required()
      ->check(CLI::Range(std::int64_t{1}, std::int64_t{100000}));
  command->add_option("--cpus-per-task", arguments->request.cpus_per_task, "CPUs of each task")
      ->check(CLI::Range(1, 1024));
  command->add_option("--partition", arguments->request.partition, "The Slurm partition");
  command->add_option("--time", arguments->request.time, "The time limit of each task");
  command->add_flag("--dry-run", arguments->dry_run, "Print the two job scripts, submit nothing");
  command->add_flag("--missing", arguments->missing,
                    "Submit only the shards whose parts are missing or incomplete");
}

}  // namespace quorel
