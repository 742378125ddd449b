// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/study/study_file_run.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "support/output_file.h"
#include "support/sha256.h"
#include "text/text.h"
#include "tools/study/plot_file.h"
#include "tools/study/study_kind.h"

namespace quorel {
namespace {

std::unique_ptr<StudyFile>& Running() {
  static std::unique_ptr<StudyFile> study;
  return study;
}

[[noreturn]] void Refuse(const StudyFile& study, const std::string& key, const std::string& why) {
  throw StudyFailure{KeyRefusal(study.path.string(), study.keys, key, why)};
}

}  // namespace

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

std::vector<std::string> StudyFileCommandLine(const RunArguments& arguments) {
  Expected<StudyFile> study = ReadStudyFile(arguments.study);
  if (!study) {
    throw StudyFailure{study.error()};
  }
  const StudyKind* kind = FindStudyKind(study->keys.kind);
  if (kind == nullptr || !kind->arguments_of) {
    Refuse(
        *study, "kind",
        "must be \"count\", \"pair\", \"pairs\" or \"cluster\", not \"" + study->keys.kind + "\"");
  }
  std::vector<std::string> line = {"quorel-study", study->keys.kind};
  for (std::string& argument : kind->arguments_of(*study)) {
    line.push_back(std::move(argument));
  }
  const auto pass = [&line](const char* option, const std::string& value) {
    if (!value.empty()) {
      line.insert(line.end(), {option, value});
    }
  };
  pass("--shard", arguments.shard);
  pass("--output", arguments.output);
  pass("--plot", arguments.plot);
  pass("--threads", arguments.threads > 0 ? std::to_string(arguments.threads) : "");
  if (arguments.json) {
    line.emplace_back("--json");
  }
  Running() = std::make_unique<StudyFile>(std::move(*study));
  return line;
}

const StudyFile* RunningStudyFile() {
  return Running().get();
}

nlohmann::json StudyFileSetup() {
  const StudyFile* study = RunningStudyFile();
  return study == nullptr ? nlohmann::json::object() : StudyFileSetupOf(*study);
}

nlohmann::json StudyFileSetupOf(const StudyFile& study) {
  return {{"study_file", study.path.filename().string()},
          {"study_sha256", study.sha256},
          {"text_sha256", study.text_sha256}};
}

std::string StudyFileLine(const nlohmann::json& setup) {
  if (!setup.contains("study_file")) {
    return {};
  }
  return "Study file " + setup.at("study_file").get<std::string>() + " (SHA-256 " +
         setup.at("study_sha256").get<std::string>() + "), text SHA-256 " +
         setup.at("text_sha256").get<std::string>() + "\n";
}

void RefuseKeys(const StudyFile& study, std::initializer_list<const char*> keys,
                const std::string& kind) {
  for (const char* key : keys) {
    if (study.keys.lines.count(key) != 0) {
      Refuse(study, key, "has no use in a " + kind + " study");
    }
  }
}

std::vector<std::string> WordsOfStudy(const StudyFile& study, std::size_t count) {
  if (!study.keys.words) {
    Refuse(study, "words",
           "is missing: a " + study.keys.kind + " study needs " + std::to_string(count) +
               (count == 1 ? " word" : " words"));
  }
  if (study.keys.words->size() != count) {
    Refuse(study, "words",
           "must hold " + std::to_string(count) + (count == 1 ? " word" : " words") + " for a " +
               study.keys.kind + " study");
  }
  return *study.keys.words;
}

std::pair<std::string, std::string> SkipsOfStudy(const StudyFile& study) {
  if (!study.keys.skips) {
    Refuse(study, "skips", "is missing: a " + study.keys.kind + " study needs [MIN, MAX]");
  }
  return {std::to_string(study.keys.skips->first), std::to_string(study.keys.skips->second)};
}

std::vector<std::string> WithControlStudyArguments(std::vector<std::string> arguments,
                                                   const StudyFile& study) {
  const StudyKeys& keys = study.keys;
  if (keys.controls) {
    if (*keys.controls < 1 || *keys.controls > kMaxControls) {
      Refuse(study, "controls", "must be from 1 to " + std::to_string(kMaxControls));
    }
    arguments.insert(arguments.end(), {"--controls", std::to_string(*keys.controls)});
  }
  if (keys.seed) {
    arguments.insert(arguments.end(), {"--seed", std::to_string(*keys.seed)});
  }
  if (keys.control_kind) {
    if (*keys.control_kind != "letters" && *keys.control_kind != "verses") {
      Refuse(study, "control_kind", "must be \"letters\" or \"verses\"");
    }
    arguments.insert(arguments.end(), {"--kind", *keys.control_kind});
  }
  if (keys.fold_finals.value_or(false)) {
    arguments.emplace_back("--fold-finals");
  }
  arguments.insert(arguments.end(), {"--data", study.text.string()});
  if (keys.in) {
    arguments.insert(arguments.end(), {"--in", *keys.in});
  }
  for (std::string& argument : ControlDataArguments(study)) {
    arguments.push_back(std::move(argument));
  }
  return arguments;
}

std::vector<std::string> ControlDataArguments(const StudyFile& study) {
  std::vector<std::string> arguments;
  for (const std::string& file : study.keys.control_data.value_or(std::vector<std::string>{})) {
    arguments.insert(arguments.end(), {"--control-data", BesideStudy(study, file).string()});
  }
  return arguments;
}

std::string PathFromStudy(const std::string& file, const std::string& path) {
  const std::filesystem::path folder =
      std::filesystem::absolute(file).parent_path().lexically_normal();
  return std::filesystem::absolute(path).lexically_normal().lexically_proximate(folder).string();
}

void AddWriteStudyOption(CLI::App& command, std::string& file) {
  command.add_option("--write-study", file,
                     "Write these options as a study file for `quorel-study run` instead of "
                     "running");
}

StudyKeys ControlStudyKeys(const std::string& kind, const StudyOptions& options,
                           std::vector<std::string> words,
                           std::pair<std::int64_t, std::int64_t> skips) {
  StudyKeys keys;
  keys.kind = kind;
  keys.words = std::move(words);
  keys.skips = skips;
  keys.fold_finals = options.fold_finals;
  keys.controls = options.controls;
  keys.seed = options.seed;
  keys.control_kind = options.kind;
  if (!options.control_data.empty()) {
    keys.control_data = options.control_data;
  }
  if (!options.in.empty()) {
    keys.in = options.in;
  }
  return keys;
}

std::pair<std::int64_t, std::int64_t> ReadStudySkips(const std::string& min,
                                                     const std::string& max) {
  return {ReadStudySkip("MIN", min, 1, kLargestStudySkip),
          ReadStudySkip("MAX", max, 1, kLargestStudySkip)};
}

int WriteStudyFile(const std::string& file, StudyKeys keys, const std::string& data) {
  // The text as seen from the study file's folder, and its digest when it can be read.
  keys.text = PathFromStudy(file, data);
  if (keys.control_data) {
    for (std::string& other : *keys.control_data) {
      other = PathFromStudy(file, other);
    }
  }
  // A text that is there must be one a run can read: its digest is taken of nothing else.
  if (const Expected<void> text = CheckDataFileIfThere(data); !text) {
    std::fprintf(stderr, "quorel-study: the text %s %s; no study file written\n", data.c_str(),
                 text.error().c_str());
    return kExitUsage;
  }
  if (const Expected<std::string> digest = FileSha256Hex(data); digest) {
    keys.text_sha256 = *digest;
  }
  if (const Expected<void> written =
          WriteOutputFile(file, StudyFileText(keys), Overwrite::kReplace);
      !written) {
    std::fprintf(stderr, "quorel-study: %s\n", written.error().c_str());
    return kExitNotWritten;
  }
  return kExitDone;
}

}  // namespace quorel
