// SPDX-License-Identifier: GPL-3.0-or-later
// What every control study of quorel-study shares: the options, the loading of the text, the run
// of the controls with the progress bar and Ctrl-C, the part of a shard, and the report. A new
// kind of study adds its subcommand with these and registers its kind (see count_command.cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "study/control_study.h"
#include "study/study_part.h"
#include "study/study_text.h"
#include "study_file/control_study_keys.h"
#include "study_file/study_file.h"
#include "support/exit_status.h"

namespace quorel {

// Ends the subcommand with a message (one sentence, without the program's name) and a status.
struct StudyFailure {
  std::string message;
  int status = kExitUsage;
};

// A subcommand and what runs it when it is the one given.
struct StudyCommand {
  CLI::App* app = nullptr;
  std::function<int()> run;
};

// Adds the subcommand `name`, which runs `run` on its arguments when it is the one given. Gives
// the subcommand, on which the caller declares the options, and the arguments they fill in.
template <class Arguments>
std::pair<CLI::App*, std::shared_ptr<Arguments>> AddStudyCommand(
    CLI::App& app, std::vector<StudyCommand>& commands, const std::string& name,
    const std::string& description, int (*run)(const Arguments&)) {
  auto arguments = std::make_shared<Arguments>();
  CLI::App* command = app.add_subcommand(name, description);
  commands.push_back({command, [arguments, run] { return run(*arguments); }});
  return {command, arguments};
}

// An argument that must be given, kept as typed: a positional (NAME) or an option (--name).
struct RequiredText {
  const char* name;
  std::string* value;
  const char* description;
};
void AddRequiredTexts(CLI::App& command, std::initializer_list<RequiredText> texts);

// The most controls one study may ask for: each control's value is kept until the report.
inline constexpr std::int64_t kMaxControls = 10'000'000;

struct StudyOptions {
  // The defaults that a study file written without these options holds.
  std::int64_t controls = ControlStudyChoices{}.controls;
  std::uint64_t seed = ControlStudyChoices{}.seed;
  std::string kind = ControlStudyChoices{}.control_kind;
  bool fold_finals = false;
  std::string shard;  // "K/M", or empty for the whole study
  bool json = false;
  int threads = 0;  // 0: DefaultStudyThreads()
  std::string data = "Quorel.DSF";
  std::string output;  // where the partial result goes; empty: stdout for a shard, none else
  std::string plot;    // where the result's picture goes; empty: none
  std::vector<std::string> control_data;  // other real texts, studied beside the real one
  std::string in;  // a range of the text's verses, studied as a text of its own; empty: all
  std::optional<StudyFile> study_file;  // the study file run (quorel-study run), or none
};

// --controls, --seed, --kind, --fold-finals, --shard, --json, --threads, --data, --output,
// --control-data, --plot, --in.
void AddStudyOptions(CLI::App& command, StudyOptions& options);

// --in RANGE: study only a range of the data file's verses, as a text of its own.
void AddInOption(CLI::App& command, std::string& in);

// Loads the data file (and its verse index for verse shuffles); throws StudyFailure.
StudyText LoadStudyText(const StudyOptions& options);

// The options and the text's size and digest: what every control study's parts must agree on.
nlohmann::json StudySetup(const StudyOptions& options, const StudyText& text);

// A word as the window prepares it (outer blanks dropped, final forms made regular), with final
// forms folded; throws StudyFailure (kExitRefused) with the window's message.
std::u16string PrepareStudyWord(const std::string& word);

// A skip given on the command line: a whole number from `low` to `high`; throws StudyFailure.
std::int32_t ReadStudySkip(const std::string& name, const std::string& text, std::int64_t low,
                           std::int64_t high);
// A skip searched in the study's text of `letters` letters: a whole number from `low` to the
// largest skip of such a text, a tenth of its letters, as quorel-search keeps to
// (text/skip_limit.h); throws StudyFailure with the sentence that names the limit.
std::int32_t ReadTextSkip(const std::string& name, const std::string& text, std::int64_t low,
                          std::int64_t letters);

// Runs the controls of the options' shard (all of them without --shard) with the progress bar on
// a terminal, until done or Ctrl-C. Then writes the part (for --shard or --output) and the report
// (unless a shard goes to stdout) and says on stderr when the study is not complete. The caller
// gives the part's study, setup and real result. Gives the exit status.
int RunStudy(const StudyOptions& options, const StudyText& text, const ControlMeasure& measure,
             StudyPart& part);

}  // namespace quorel
