// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/study/study_file_run.h"

#include <cstdio>
#include <filesystem>

#include "tools/command_line.h"
#include "tools/study/plot_file.h"
#include "tools/study/study_kind.h"

namespace quorel {
namespace {

// Throws a StudyFailure whose sentence names the file and the key, with the key's line when the
// file set it. [[noreturn]] lets callers go on as if the check passed.
[[noreturn]] void Refuse(const StudyFile& study, const std::string& key, const std::string& why) {
  throw StudyFailure{KeyRefusal(study.path.string(), study.keys, key, why)};
}

}  // namespace

// The options are bound straight into `arguments`, which CLI11 fills in only when the command line
// is parsed.
CLI::App* AddRunCommand(CLI::App& app, RunArguments& arguments) {
  CLI::App* run = app.add_subcommand("run", "Run the study written in the study file STUDY");
  run->add_option("STUDY", arguments.study, "The study file (TOML; see man quorel-study)")
      ->required();
  run->add_option("--shard", arguments.shard,
                  "Run part K of M of the study and write its partial result");
  run->add_option("-o,--output", arguments.output, "Write the partial result to this file");
  run->add_flag("--json", arguments.json, "Write the result as one JSON object");
  run->add_option("--threads", arguments.threads,
                  "Threads to use (the CPUs this process may use, or SLURM_CPUS_PER_TASK if "
                  "fewer)")
      ->check(CLI::Range(1, 1024));
  AddPlotOption(*run, arguments.plot);
  return run;
}

// The order is: read the file, find its kind, refuse a kind that is unknown or cannot run files,
// refuse keys that kind does not use, then hand over. An unknown kind is therefore reported before
// any unused key.
int RunStudyFile(const RunArguments& arguments) {
  const StudyFile study = OrRefuse(ReadStudyFile(arguments.study));
  const StudyKind* kind = FindStudyKind(study.keys.kind);
  if (kind == nullptr || !kind->run_file) {
    Refuse(
        study, "kind",
        "must be \"count\", \"pair\", \"pairs\" or \"cluster\", not \"" + study.keys.kind + "\"");
  }
  OrRefuse(RefuseUnusedKeys(study));
  return kind->run_file(study, arguments);
}

// The Expected<void> overload, which has no value to give back.
void OrRefuse(const Expected<void>& read) {
  if (!read) {
    throw StudyFailure{read.error()};
  }
}

// These three keys are exactly what StudyFileLine reads. The file is named by its file name alone,
// without its folder.
nlohmann::json StudyFileSetupOf(const StudyFile& study) {
  return {{"study_file", study.path.filename().string()},
          {"study_sha256", study.sha256},
          {"text_sha256", study.text_sha256}};
}

nlohmann::json StudyFileSetupOf(const std::optional<StudyFile>& study) {
  return study ? StudyFileSetupOf(*study) : nlohmann::json::object();
}

// Gives nothing for a setup without `study_file`, such as the empty object of a command-line run.
// Otherwise both digests are expected beside it, and at() throws if one is missing.
std::string StudyFileLine(const nlohmann::json& setup) {
  if (!setup.contains("study_file")) {
    return {};
  }
  return "Study file " + setup.at("study_file").get<std::string>() + " (SHA-256 " +
         setup.at("study_sha256").get<std::string>() + "), text SHA-256 " +
         setup.at("text_sha256").get<std::string>() + "\n";
}

// Each key the file sets replaces the kind's default in `options`, and a key it leaves out keeps
// that default. shard, output, plot, json and threads always come from run's command line.
StudyOptions ControlStudyOptionsOf(const StudyFile& study, const RunArguments& run,
                                   StudyOptions options) {
  const StudyKeys& keys = study.keys;
  if (keys.controls) {
    // The same bounds as --controls has on the command line, 1 to kMaxControls, checked here
    // because the file bypasses CLI11.
    if (*keys.controls < 1 || *keys.controls > kMaxControls) {
      Refuse(study, "controls", "must be from 1 to " + std::to_string(kMaxControls));
    }
    options.controls = *keys.controls;
  }
  options.seed = keys.seed.value_or(options.seed);
  if (keys.control_kind) {
    if (*keys.control_kind != "letters" && *keys.control_kind != "verses") {
      Refuse(study, "control_kind", "must be \"letters\" or \"verses\"");
    }
    options.kind = *keys.control_kind;
  }
  options.fold_finals = keys.fold_finals.value_or(options.fold_finals);
  options.data = study.text.string();
  if (keys.in) {
    // Only a set `in` is checked and converted, so without it the default range stays.
    options.in = RangeOfStudy(study);
  }
  options.control_data = ControlDataOfStudy(study);
  options.shard = run.shard;
  options.output = run.output;
  options.plot = run.plot;
  options.json = run.json;
  options.threads = run.threads;
  options.study_file = study;
  return options;
}

// NamedRange, the validator of --in, gives an empty string for a range it accepts and a reason
// otherwise.
std::string RangeOfStudy(const StudyFile& study) {
  std::string range = study.keys.in.value_or("");
  // Refused in the words of --in, which the key stands for.
  if (const std::string refusal = NamedRange()(range); !refusal.empty()) {
    throw StudyFailure{"--in: " + refusal + " (see quorel-study --help)"};
  }
  return range;
}

// An absent `control_data` gives an empty list; each given file is resolved beside the study file.
std::vector<std::string> ControlDataOfStudy(const StudyFile& study) {
  std::vector<std::string> files;
  for (const std::string& file : study.keys.control_data.value_or(std::vector<std::string>{})) {
    files.push_back(BesideStudy(study, file).string());
  }
  return files;
}

void AddWriteStudyOption(CLI::App& command, std::string& file) {
  command.add_option("--write-study", file,
                     "Write these options as a study file for `quorel-study run` instead of "
                     "running");
}

// The values are listed in the order of ControlStudyChoices' fields, which this braced list fills
// one by one.
ControlStudyChoices ChoicesOf(const StudyOptions& options) {
  return {options.controls,    options.seed,         options.kind,
          options.fold_finals, options.control_data, options.in};
}

// Each bound must lie from 1 to kLargestStudySkip, the int32 maximum, and MIN is read first.
// Whether MIN ≤ MAX is not checked here.
std::pair<std::int64_t, std::int64_t> ReadStudySkips(const std::string& min,
                                                     const std::string& max) {
  return {ReadStudySkip("MIN", min, 1, kLargestStudySkip),
          ReadStudySkip("MAX", max, 1, kLargestStudySkip)};
}

int WriteStudyKeys(const std::string& file, const StudyKeys& keys, const std::string& data) {
  const Expected<void, StudyFileNotWritten> written = WriteStudyFile(file, keys, data);
  if (!written) {
    std::fprintf(stderr, "quorel-study: %s\n", written.error().sentence.c_str());
    // A refused text is a usage error; any other failure to write is kExitNotWritten.
    return written.error().text_refused ? kExitUsage : kExitNotWritten;
  }
  return kExitDone;
}

}  // namespace quorel
