// SPDX-License-Identifier: GPL-3.0-or-later
// `quorel-study run STUDY`: a study file becomes its kind's command line, run as if typed, and the
// result names the study file and gives its SHA-256 and the text's. Each kind says how its keys
// become its arguments (StudyKind::arguments_of) and writes its options as a study file for
// --write-study.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "tools/study/study_file.h"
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

// The command line (program name first) that runs the study file of `arguments`; remembers the
// study file for the result. Throws StudyFailure.
std::vector<std::string> StudyFileCommandLine(const RunArguments& arguments);

// The study file being run, or nothing.
const StudyFile* RunningStudyFile();

// What the result says of the study file it ran (empty when none): for the setup, and the line
// added to the result for people.
nlohmann::json StudyFileSetup();
// The same of `study`: the keys by which a part tells the study file and text it was made from.
nlohmann::json StudyFileSetupOf(const StudyFile& study);
std::string StudyFileLine(const nlohmann::json& setup);

// Refuses, naming the key and its line, each of `keys` given in the study file.
void RefuseKeys(const StudyFile& study, std::initializer_list<const char*> keys,
                const std::string& kind);
// The words, exactly `count` of them; the skips as two arguments.
std::vector<std::string> WordsOfStudy(const StudyFile& study, std::size_t count);
std::pair<std::string, std::string> SkipsOfStudy(const StudyFile& study);
// --control-data FILE of each of the study file's other real texts.
std::vector<std::string> ControlDataArguments(const StudyFile& study);
// `arguments`, then --controls, --seed, --kind, --fold-finals, --data and --control-data of a
// control study.
std::vector<std::string> WithControlStudyArguments(std::vector<std::string> arguments,
                                                   const StudyFile& study);

// The keys that a control study of `words` over `skips` gives with its options, for
// --write-study.
StudyKeys ControlStudyKeys(const std::string& kind, const StudyOptions& options,
                           std::vector<std::string> words,
                           std::pair<std::int64_t, std::int64_t> skips);
// The skips MIN and MAX of a command line, as a study file holds them; throws StudyFailure.
std::pair<std::int64_t, std::int64_t> ReadStudySkips(const std::string& min,
                                                     const std::string& max);
// `path` as seen from the folder of the study file `file`.
std::string PathFromStudy(const std::string& file, const std::string& path);
// --write-study FILE.
void AddWriteStudyOption(CLI::App& command, std::string& file);
// The largest skip a study file can hold; the text it runs on sets the real limit.
inline constexpr std::int64_t kLargestStudySkip = 2'147'483'647;
// Writes `keys` as the study file `file`, the text and the other real texts as seen from its
// folder; gives the exit status.
int WriteStudyFile(const std::string& file, StudyKeys keys, const std::string& data);

}  // namespace quorel
