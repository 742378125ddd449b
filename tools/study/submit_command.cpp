// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/study/submit_command.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "study_file/study_file.h"
#include "support/output_file.h"
#include "support/standard_output.h"
#include "support/standard_streams.h"
#include "tools/study/partial_file.h"
#include "tools/study/slurm_script.h"
#include "tools/study/study_file_run.h"

namespace quorel {
namespace {

// The options of `submit`; request carries --shards, --cpus-per-task, --partition and --time into
// the two job scripts.
struct SubmitArguments {
  std::string study;
  bool slurm = false;
  SlurmRequest request;
  bool dry_run = false;
  bool missing = false;
};

// Whether `part` is shard `shard` of `study`, whole: made from this study file and this text, as
// their digests in its setup show (merge refuses parts of another study file or text).
bool BelongsTo(const StudyPart& part, Shard shard, const StudyFile& study) {
  // A part whose stored values do not fill its range stopped before its end, so it is not whole
  // even when its shard matches.
  if (part.shard != shard ||
      static_cast<std::int64_t>(part.controls.values.size()) != part.range.Size()) {
    return false;
  }
  const nlohmann::json setup = SetupOf(part);
  const nlohmann::json own = StudyFileSetupOf(study);
  // Each of these keys must be in the part's setup and equal the study file's own; a part lacking
  // any of them is refused.
  for (const char* key : {"study_file", "study_sha256", "text_sha256"}) {
    if (!setup.contains(key) || setup.at(key) != own.at(key)) {
      return false;
    }
  }
  return true;
}

// The shards whose parts are missing, incomplete or of another study file or text, as Slurm's
// array list ("2,5"), or all.
std::string TasksToRun(const SubmitArguments& arguments, const StudyPlaces& places,
                       const StudyFile& study) {
  const std::int64_t shards = arguments.request.shards;
  // Without --missing every task runs, e.g. "1-8" for --shards 8, whatever parts already exist.
  if (!arguments.missing) {
    return "1-" + std::to_string(shards);
  }
  std::string tasks;
  // Shards are checked in order, so the list ascends: with shards 1, 3 and 4 of 5 whole, it is
  // "2,5". A missing or unreadable part file is added without a message, while a readable one of
  // the right shard that fails BelongsTo is also named on stderr.
  for (std::int64_t k = 1; k <= shards; ++k) {
    const std::filesystem::path file = PartFile(places, k);
    const Expected<StudyPart> part = ReadPart(file);
    if (part && BelongsTo(*part, Shard{k, shards}, study)) {
      continue;
    }
    if (part && part->shard == Shard{k, shards}) {
      std::fprintf(stderr,
                   "quorel-study: %s was not made from this study file and text (their digests "
                   "differ, or it is not whole); it is made again\n",
                   file.c_str());
    }
    tasks += (tasks.empty() ? "" : ",") + std::to_string(k);
  }
  return tasks;
}

// Submits `script` (written to `file`) with sbatch; gives the job id.
std::string Submit(const std::filesystem::path& file, const std::string& script) {
  // The script goes to disk before sbatch runs, since sbatch is given this path; an existing file
  // is replaced.
  if (const Expected<void> written = WriteOutputFile(file, script, Overwrite::kReplace); !written) {
    throw StudyFailure{written.error(), kExitNotWritten};
  }
  const std::string command = "sbatch --parsable " + ShellWord(file.string());
  // pclose is the deleter, so the pipe is closed if anything leaves early; release() below hands
  // it to the explicit pclose whose exit status is needed.
  std::unique_ptr<FILE, int (*)(FILE*)> sbatch(popen(command.c_str(), "r"), pclose);
  std::string out;
  char buffer[256];
  while (sbatch && std::fgets(buffer, sizeof buffer, sbatch.get()) != nullptr) {
    out += buffer;
  }
  const int status = sbatch ? pclose(sbatch.release()) : -1;
  // The id is kept up to the first ';' or newline, e.g. "12345;alpha\n" gives "12345".
  const std::string id = out.substr(0, out.find_first_of(";\n"));
  // A nonzero exit, empty output or an id with any non-digit ends the subcommand with the default
  // usage status; a popen that failed gives status -1 and lands here too.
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
  const Expected<StudyFile> study = ReadStudyFile(arguments.study);
  if (!study) {
    throw StudyFailure{study.error()};
  }
  const StudyPlaces places = PlacesOf(arguments.study);
  // The request is checked before any part is read or any file is written.
  if (const Expected<void> writable = CheckScriptValues(arguments.request, places); !writable) {
    throw StudyFailure{writable.error()};
  }
  const std::string tasks = TasksToRun(arguments, places, *study);
  if (tasks.empty()) {
    std::fprintf(stderr, "quorel-study: all %lld parts are there and complete; nothing submitted\n",
                 static_cast<long long>(arguments.request.shards));
    return kExitDone;
  }
  // --dry-run prints both scripts, with the literal JOBID where the array job's id would go, since
  // no array job exists yet.
  if (arguments.dry_run) {
    if (const int error = WriteStandardOutput(ArrayScript(arguments.request, places, tasks) + "\n" +
                                              MergeScript(arguments.request, places, "JOBID"));
        error != 0) {
      std::fprintf(stderr, "quorel-study: could not write the job scripts to stdout: %s\n",
                   WriteFailureCause(error));
      return kExitNotWritten;
    }
    return kExitDone;
  }
  std::error_code error;
  // The error_code form keeps create_directories from throwing; its result is not checked here.
  std::filesystem::create_directories(places.parts, error);
  const std::string array =
      Submit(places.parts / "array.sbatch", ArrayScript(arguments.request, places, tasks));
  // The merge script needs the array job's id, so it is submitted only after the array job was
  // accepted; if that Submit throws, no merge job is submitted.
  const std::string merge =
      Submit(places.parts / "merge.sbatch", MergeScript(arguments.request, places, array));
  const std::string submitted = "array job " + array + " (tasks " + tasks + "), merge job " + merge;
  // The jobs are already queued here, so a failed stdout write still names them on stderr before
  // returning kExitNotWritten.
  if (const int failed = WriteStandardOutput(submitted + "\n"); failed != 0) {
    std::fprintf(stderr, "quorel-study: submitted %s, but could not say so on stdout: %s\n",
                 submitted.c_str(), WriteFailureCause(failed));
    return kExitNotWritten;
  }
  return kExitDone;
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
