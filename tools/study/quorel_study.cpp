// SPDX-License-Identifier: GPL-3.0-or-later
// quorel-study: is a find more than chance? The same search on control texts that keep the real
// text's letters but not their order, and how often they do as well as the real text.
//
//   quorel-study count [options] WORD MIN MAX
//   quorel-study pair [options] WORD1 WORD2 --min MIN --max MAX
//   quorel-study cluster [options] KEY MIN MAX --also WORD...
//   quorel-study merge [--json] PARTIAL...
//   quorel-study distance [options] WORD1 WORD2
//   quorel-study pairs [options] LIST
//   quorel-study run [--shard K/M] [-o FILE] [--json] STUDY
//   quorel-study submit --slurm --shards M [--dry-run] [--missing] STUDY
//   quorel-study editions [--json] A B
//
// stdout gets the result (one line, or JSON with --json) or a shard's partial result; stderr the
// progress bar on a terminal and the messages. Exit status: see support/exit_status.h.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "support/standard_streams.h"
#include "tools/command_line.h"
#include "tools/study/cluster_command.h"
#include "tools/study/count_command.h"
#include "tools/study/distance_command.h"
#include "tools/study/editions_command.h"
#include "tools/study/interrupt.h"
#include "tools/study/merge_command.h"
#include "tools/study/pair_command.h"
#include "tools/study/study_file_run.h"
#include "tools/study/study_run.h"
#include "tools/study/submit_command.h"

#ifndef QUOREL_VERSION
#define QUOREL_VERSION "unknown"
#endif

namespace {

// The help or the version that `call` asks for, on standard output as every answer goes.
int Answer(const CLI::App& app, const CLI::Error& call) {
  std::ostringstream answer;
  app.exit(call, answer);
  return quorel::AnswerOnStandardOutput("quorel-study", answer.str());
}

// Parses the command line; gives the exit status when it ends the program (help, version, a
// usage error), or nothing.
std::optional<int> Parse(CLI::App& app, std::vector<std::string> words) {
  std::reverse(words.begin(), words.end());  // CLI11 takes them last first
  words.pop_back();                          // the program's name
  try {
    app.parse(words);
  } catch (const CLI::CallForHelp& e) {
    return Answer(app, e);
  } catch (const CLI::CallForAllHelp& e) {
    return Answer(app, e);
  } catch (const CLI::CallForVersion& e) {
    return Answer(app, e);
  } catch (const CLI::ParseError& e) {
    return quorel::UsageError("quorel-study", e.what());
  }
  return std::nullopt;
}

int Run(const std::function<int()>& run) {
  try {
    return run();
  } catch (const quorel::StudyFailure& failure) {
    std::fprintf(stderr, "quorel-study: %s\n", failure.message.c_str());
    return failure.status;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quorel-study: %s\n", e.what());
    return quorel::kExitUsage;
  }
}

}  // namespace

int main(int argc, char** argv) {
  quorel::HoldClosedStandardStreams();
  quorel::CatchStudyInterrupt();
  CLI::App app(
      "quorel-study: does a search do better on the real text than on control texts "
      "that keep its letters but not their order?",
      "quorel-study");
  app.set_version_flag("--version", "quorel-study " QUOREL_VERSION);
  app.require_subcommand(1);
  // Each command, and with it its kind of study, in the order --help lists them.
  using AddCommand = void (*)(CLI::App&, std::vector<quorel::StudyCommand>&);
  const AddCommand kCommands[] = {quorel::AddCountCommand,     quorel::AddPairCommand,
                                  quorel::AddClusterCommand,   quorel::AddMergeCommand,
                                  quorel::AddDistanceCommands, quorel::AddEditionsCommand,
                                  quorel::AddSubmitCommand};
  std::vector<quorel::StudyCommand> commands;
  for (const AddCommand add : kCommands) {
    add(app, commands);
  }
  quorel::RunArguments run_arguments;
  const CLI::App* run = quorel::AddRunCommand(app, run_arguments);

  if (const std::optional<int> ended = Parse(app, {argv, argv + argc})) {
    return *ended;
  }
  if (run->parsed()) {
    return Run([&] { return quorel::RunStudyFile(run_arguments); });
  }
  for (const quorel::StudyCommand& command : commands) {
    if (command.app->parsed()) {
      return Run(command.run);
    }
  }
  return quorel::kExitUsage;
}
