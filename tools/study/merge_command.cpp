// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/study/merge_command.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

#include "support/plain_numbers.h"
#include "support/standard_output.h"
#include "support/standard_streams.h"
#include "tools/study/partial_file.h"
#include "tools/study/plot_file.h"
#include "tools/study/study_file_run.h"
#include "tools/study/study_kind.h"

namespace quorel {
namespace {

// The partial files in the order given, --json, an optional file that receives the merged part,
// and the plot option's value.
struct MergeArguments {
  std::vector<std::string> files;
  bool json = false;
  std::string output;
  std::string plot;
};

// The first partial read becomes `merged`, and each later one is merged into it. A read error or a
// mismatch stops at that file, and only the merge error message names it. PARTIAL is required, so
// `merged` holds a value after the loop.
int RunMerge(const MergeArguments& arguments) {
  const PlotFile plot(arguments.plot);
  std::optional<StudyPart> merged;
  for (const std::string& file : arguments.files) {
    Expected<StudyPart> part = ReadPart(file);
    if (!part) {
      throw StudyFailure{part.error()};
    }
    if (!merged) {
      merged = std::move(*part);
    } else if (const Expected<void> added = MergePart(*merged, *part); !added) {
      throw StudyFailure{file + ": " + added.error()};
    }
  }
  const StudyReport& report = FindStudyKind(merged->study)->report;
  // A study kind with no report function is refused here; its parts are merged by the study's own
  // command with --merge.
  if (!report) {
    throw StudyFailure{"the parts of a \"" + merged->study +
                       "\" study are merged by quorel-study " + merged->study +
                       " ... --merge PART..., which reads what they were made from"};
  }
  // The merged part is written before any report. If that write fails, the command ends at once
  // with kExitNotWritten and prints nothing.
  if (!arguments.output.empty() && !WritePart(arguments.output, *merged)) {
    return kExitNotWritten;
  }
  // The plot is drawn only when it was asked for. A failed plot does not hold back the report; it
  // only changes the final exit to kExitNotWritten.
  const bool drawn = !plot.Wanted() || plot.Write(FindStudyKind(merged->study)->plot(*merged));
  // With --json the study-file line is left out, so standard output holds just the report object
  // and its newline.
  const std::string line = arguments.json ? "" : StudyFileLine(SetupOf(*merged));
  if (const int error = WriteStandardOutput(report(*merged, arguments.json) + "\n" + line);
      error != 0) {
    std::fprintf(stderr, "quorel-study: could not write the result to stdout: %s\n",
                 WriteFailureCause(error));
    return kExitNotWritten;
  }
  // An incomplete set of controls still gets its report printed; a warning then goes to standard
  // error and kExitIncomplete is returned, ahead of any plot failure.
  if (!merged->controls.Complete()) {
    std::fprintf(stderr,
                 "quorel-study: the parts hold %lld of the study's %s; the result covers those "
                 "only and is not a complete study\n",
                 static_cast<long long>(merged->controls.values.size()),
                 CountOf(merged->controls.total, "control").c_str());
    return kExitIncomplete;
  }
  return drawn ? kExitDone : kExitNotWritten;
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
  AddPlotOption(*command, arguments->plot);
}

}  // namespace quorel
