// SPDX-License-Identifier: GPL-3.0-or-later
// `quorel-study run STUDY`: the study file is read (study_file/) and handed, as a value, to its
// kind's run (StudyKind::run_file), which takes its keys as the options it would take from a
// command line; the result names the study file and gives its SHA-256 and the text's. Each kind
// also writes its options as a study file for --write-study.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "study_file/study_file.h"
#include "study_file/study_kind_keys.h"
#include "tools/study/study_run.h"

namespace quorel {

struct RunArguments {
  std::string study;
  std::string shard;
  std::string output;
  std::string plot;
  bool json = false;
  int threads = 0;
};

// Declares `run` and its options; gives the subcommand and what it fills in.
CLI::App* AddRunCommand(CLI::App& app, RunArguments& arguments);

// Runs the study file of `arguments` through its kind; gives the exit status. Throws
// StudyFailure.
int RunStudyFile(const RunArguments& arguments);

// The value of `read`, or its failure thrown as StudyFailure (a usage error).
template <class T>
T OrRefuse(Expected<T> read) {
  if (!read) {
    throw StudyFailure{read.error()};
  }
  return std::move(*read);
}
void OrRefuse(const Expected<void>& read);

// What the result says of the study file it ran: for the setup, and the line added to the result
// for people (empty when no study file was run). A part tells by these keys the study file and
// text it was made from.
nlohmann::json StudyFileSetupOf(const StudyFile& study);
nlohmann::json StudyFileSetupOf(const std::optional<StudyFile>& study);
std::string StudyFileLine(const nlohmann::json& setup);

// The options of a control study from the study file's keys (controls, seed, control_kind,
// fold_finals, text, in, control_data) and from run's own options, over the kind's defaults;
// throws StudyFailure naming a key that cannot be.
StudyOptions ControlStudyOptionsOf(const StudyFile& study, const RunArguments& run,
                                   StudyOptions defaults);
// An --in of a study file: the range named, which must not be empty; throws StudyFailure.
std::string RangeOfStudy(const StudyFile& study);
// The study file's other real texts, read from its folder.
std::vector<std::string> ControlDataOfStudy(const StudyFile& study);

// The choices of `options` that a study file holds, for --write-study (ControlStudyKeys).
ControlStudyChoices ChoicesOf(const StudyOptions& options);
// The skips MIN and MAX of a command line, as a study file holds them; throws StudyFailure.
std::pair<std::int64_t, std::int64_t> ReadStudySkips(const std::string& min,
                                                     const std::string& max);
// --write-study FILE.
void AddWriteStudyOption(CLI::App& command, std::string& file);
// The largest skip a study file can hold; the text it runs on sets the real limit.
inline constexpr std::int64_t kLargestStudySkip = 2'147'483'647;
// Writes `keys` as the study file `file`, the text and the other real texts as seen from its
// folder; gives the exit status.
int WriteStudyKeys(const std::string& file, const StudyKeys& keys, const std::string& data);

}  // namespace quorel
