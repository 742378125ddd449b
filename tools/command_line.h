// SPDX-License-Identifier: GPL-3.0-or-later
// What every command-line program of the project does with its options: -h/--help and
// --version answer on stdout, a usage error says what was wrong in one line and where the usage
// is, all with the same exit statuses.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "support/exit_status.h"
#include "support/standard_streams.h"

namespace quorel {

// The program's name and its usage text, as -h prints it.
struct ProgramUsage {
  std::string_view name;
  std::string_view usage;
};

// Gives `app` -h/--help and --version in place of CLI11's own help text. CLI11 leaves an
// argument that starts with '-' and a digit to the positionals (a skip of -5 is no option).
void AddStandardFlags(CLI::App& app, const ProgramUsage& program);

// Parses the command line into `app`. Gives the exit status when the program is to end at
// once: 0 after the usage or the version was printed (kExitNotWritten when it could not be),
// kExitUsage after a usage error. A nullopt means: go on and run.
std::optional<int> ParseCommandLine(CLI::App& app, const ProgramUsage& program, int argc,
                                    char** argv);

// Accepts only decimal digits that fit a 64-bit unsigned number (a seed): CLI11 itself would take
// "-1" or 2^64 as the largest number without a word.
CLI::Validator UnsignedSeed();

// Accepts only a whole number in decimal digits, with an optional sign, from `min` to `max`:
// "1e0", "0x10" or " 5" are refused as what they are, not as a value out of range.
CLI::Validator WholeNumberFrom(std::int64_t min, std::int64_t max);

// Accepts a range of the verse index for --in; refuses an empty one, which would otherwise read
// as no --in at all (an unset shell variable, say) and search the whole text.
CLI::Validator NamedRange();

// Writes `answer` (the help or the version) on standard output for `program`; gives kExitDone,
// or kExitNotWritten, having said why, when standard output could not take it.
int AnswerOnStandardOutput(std::string_view program, std::string_view answer);

// The one form of every usage error, one line on stderr: "NAME: SENTENCE (see NAME --help)";
// gives kExitUsage.
int UsageError(std::string_view program, std::string_view sentence);
int UsageError(const ProgramUsage& program, std::string_view sentence);

// A program's main: `parse` reads the command line into the arguments, or gives the exit status
// when the program ends there (help, version, a usage error); otherwise `run` does the work and
// gives the exit status. A closed standard stream is held first (see standard_streams.h).
template <class Arguments>
int RunProgram(int argc, char** argv, std::optional<int> (*parse)(int, char**, Arguments&),
               int (*run)(Arguments&)) {
  HoldClosedStandardStreams();
  Arguments arguments;
  if (const std::optional<int> exit = parse(argc, argv, arguments)) {
    return *exit;
  }
  return run(arguments);
}

}  // namespace quorel
