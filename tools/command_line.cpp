// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include "support/standard_output.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace quorel {
namespace {

// The first option nobody declared among what CLI11 left over, which also holds the "--" that
// ends the options.
std::optional<std::string> UnknownOption(const std::vector<std::string>& left_over) {
  // The scan goes in order, so the first leftover that is not "--" is the one reported; a lone
  // "--" only ends the options and is passed over.
  for (const std::string& argument : left_over) {
    if (argument != "--") {
      return argument;
    }
  }
  // Nothing left over, or only "--", means every option given was declared.
  return std::nullopt;
}

}  // namespace

void AddStandardFlags(CLI::App& app, const ProgramUsage& program) {
  app.name(std::string(program.name));
  // Help is only flagged here: ParseCommandLine catches CLI11's CallForHelp and prints the
  // program's own usage text instead of CLI11's.
  app.set_help_flag("-h,--help");
  // This string is what CLI11 stores for the flag; ParseCommandLine prints its own copy of the
  // same "NAME VERSION" text.
  app.set_version_flag("--version", std::string(program.name) + " " + QUOREL_VERSION);
  // An unknown option is reported in our own words; every positional is declared.
  app.allow_extras();
}

std::optional<int> ParseCommandLine(CLI::App& app, const ProgramUsage& program, int argc,
                                    char** argv) {
  try {
    // CallForHelp and CallForVersion are kinds of CLI11's ParseError, so they must be caught
    // before it, or -h and --version would be reported as usage errors.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return AnswerOnStandardOutput(program.name, program.usage);
  } catch (const CLI::CallForVersion&) {
    return AnswerOnStandardOutput(program.name,
                                  std::string(program.name) + " " + QUOREL_VERSION + "\n");
  } catch (const CLI::ParseError& error) {
    // CLI11's own message becomes the SENTENCE of the one-line usage error.
    return UsageError(program, error.what());
  }
  // Reached only after a parse without exceptions; with allow_extras, an undeclared option lands
  // in remaining() rather than throwing.
  if (const std::optional<std::string> unknown = UnknownOption(app.remaining())) {
    return UsageError(program, "unknown option " + *unknown);
  }
  return std::nullopt;
}

int AnswerOnStandardOutput(std::string_view program, std::string_view answer) {
  // WriteStandardOutput gives 0 on success and an error number otherwise, which WriteFailureCause
  // turns into words.
  if (const int error = WriteStandardOutput(answer); error != 0) {
    std::fprintf(stderr, "%s: could not write to standard output: %s\n",
                 std::string(program).c_str(), WriteFailureCause(error));
    return kExitNotWritten;
  }
  return kExitDone;
}

int UsageError(std::string_view program, std::string_view sentence) {
  // Copied once into a std::string because %s needs a null-terminated string and the name is
  // printed twice.
  const std::string name(program);
  std::fprintf(stderr, "%s: %s (see %s --help)\n", name.c_str(), std::string(sentence).c_str(),
               name.c_str());
  return kExitUsage;
}

int UsageError(const ProgramUsage& program, std::string_view sentence) {
  return UsageError(program.name, sentence);
}

CLI::Validator WholeNumberFrom(std::int64_t min, std::int64_t max) {
  // CLI11 takes an empty returned string as acceptance and any other string as the reason for
  // refusal.
  return CLI::Validator(
      [min, max](const std::string& typed) -> std::string {
        std::int64_t value = 0;
        const char* end = typed.data() + typed.size();
        // from_chars takes no '+', so a leading '+' is skipped by hand; a '-' is left to
        // from_chars, which reads it for a signed type. Example: "+5" is parsed from "5".
        const char* start = typed.data() + (typed.rfind('+', 0) == 0 ? 1 : 0);
        // from_chars reads no blanks or "0x", and stops at the 'e' of "1e0", so stop falls short
        // of end; a number too large for 64 bits gives result_out_of_range.
        const auto [stop, error] = std::from_chars(start, end, value);
        // All four must hold: a clean parse, nothing left after the digits, and the value within
        // [min, max].
        if (error == std::errc() && stop == end && value >= min && value <= max) {
          return {};
        }
        return "a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
               " is needed, not " + typed;
      },
      "INT in [" + std::to_string(min) + " - " + std::to_string(max) + "]");
}

CLI::Validator NamedRange() {
  return CLI::Validator(
      [](const std::string& typed) -> std::string {
        // Only the empty text is refused here; any other text passes this validator.
        if (!typed.empty()) {
          return {};
        }
        return "a range of the verse index is needed (Genesis, Genesis-Deuteronomy, Isaiah 53, "
               "Exodus 20:1-17), not an empty one";
      },
      "RANGE");
}

CLI::Validator UnsignedSeed() {
  return CLI::Validator(
      [](const std::string& typed) -> std::string {
        std::uint64_t value = 0;
        const char* end = typed.data() + typed.size();
        // from_chars on an unsigned type refuses "-1", and "18446744073709551616" gives
        // result_out_of_range.
        const auto [stop, error] = std::from_chars(typed.data(), end, value);
        // The digit test also refuses "+5", leading blanks and the empty text, which from_chars
        // alone would not all catch.
        const bool digits_only =
            !typed.empty() && typed.find_first_not_of("0123456789") == std::string::npos;
        if (digits_only && error == std::errc() && stop == end) {
          return {};
        }
        return "a seed is a whole number from 0 to 18446744073709551615, not " + typed;
      },
      "UINT64");
}

}  // namespace quorel
