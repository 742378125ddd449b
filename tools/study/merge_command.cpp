// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/study/merge_command.h"

#include <cerrno>
#include <cstring>
#include <memory>

namespace quorel {
namespace {

struct MergeArguments {
  std::vector<std::string> files;
  bool json = false;
  std::string output;
};

int RunMerge(const MergeArguments& arguments) {
  std::optional<StudyPartial> merged;
  for (const std::string& file : arguments.files) {
    Expected<StudyPartial> part = ReadPartial(file);
    if (!part) {
      throw StudyFailure{part.error()};
    }
    if (!merged) {
      merged = std::move(*part);
    } else if (const Expected<void> added = MergePartial(*merged, *part); !added) {
      throw StudyFailure{file + ": " + added.error()};
    }
  }
  const StudyReport* report = FindStudyReport(merged->study);
  if (report == nullptr) {
    throw StudyFailure{"this quorel-study has no \"" + merged->study + "\" study"};
  }
  if (!arguments.output.empty() && WritePartial(arguments.output, *merged) != kStudyDone) {
    return kStudyWriteFailed;
  }
  if (!WriteStdout((*report)(*merged, arguments.json) + "\n")) {
    std::fprintf(stderr, "quorel-study: could not write the result to stdout: %s\n",
                 std::strerror(errno));
    return kStudyWriteFailed;
  }
  if (!merged->controls.Complete()) {
    std::fprintf(stderr,
                 "quorel-study: the parts hold %lld of the study's %lld controls; the result "
                 "covers those only and is not a complete study\n",
                 static_cast<long long>(merged->controls.values.size()),
                 static_cast<long long>(merged->controls.total));
    return kStudyIncomplete;
  }
  return kStudyDone;
}

}  // namespace

void AddMergeCommand(CLI::App& app, std::vector<StudyCommand>& commands) {
  const auto [command, arguments] =
      AddStudyCommand(app, commands, "merge",
                      "Add up the partial results of a study's shards into its result", RunMerge);
  command->add_option("PARTIAL", arguments->files, "Partial results written by --shard")
      ->required();
  command->add_flag("--json", arguments->json, "Write the result as one JSON object");
  command->add_option("-o,--output", arguments->output,
                      "Also write the merged partial result to this file");
}

}  // namespace quorel
