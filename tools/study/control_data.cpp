// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/study/control_data.h"

#include "study/study_text.h"
#include "tools/study/report_format.h"

namespace quorel {
namespace {

// The text's place among the controls: 1 + the controls at least as extreme.
PValue RankAmongControls(const StudyPart& part, const nlohmann::json& measured,
                         const ControlDataReading& reading) {
  // Goes through the same PValueOf as the real text, but only the rank is used, so the other text
  // is compared with the shuffled controls alone.
  return PValueOf(reading.value(measured), part.controls, reading.extreme);
}

// Every --control-data file, loaded and measured; empty without the option.
nlohmann::json MeasureControlData(const StudyOptions& options, const TextMeasure& measure) {
  // Each file is loaded as letters and folded as the options ask. The first file that cannot be
  // read stops the whole study with its error.
  nlohmann::json texts = nlohmann::json::array();
  for (const std::string& file : options.control_data) {
    Expected<StudyText> text = LoadStudyText(file, options.fold_finals, ControlKind::kLetters);
    if (!text) {
      throw StudyFailure{"--control-data: " + text.error()};
    }
    nlohmann::json measured = measure(text->letters);
    // Added after measuring, so these two keys override any measure field of the same name.
    measured["file"] = file;
    measured["letters"] = text->letters.size();
    texts.push_back(measured);
  }
  return texts;
}

}  // namespace

void AddControlDataOption(CLI::App& command, std::vector<std::string>& files,
                          const std::string& controls) {
  // expected(1) with no extra arguments takes one file for each occurrence, and TakeAll keeps
  // every occurrence.
  command
      .add_option(
          "--control-data", files,
          "Another real text (a data file) to study beside the real one, ranked among the " +
              controls + "; the p-value comes from the " + controls + " alone (repeatable)")
      ->expected(1)
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

std::string ControlDataNote(const std::string& controls) {
  return "the p-value is computed from the " + controls +
         " only; the other real texts are ranked among them, not counted in it";
}

std::string MeasureRealTexts(const StudyOptions& options, std::u16string_view letters,
                             const TextMeasure& measure) {
  nlohmann::json real = measure(letters);
  // Without the option, the real JSON is exactly the measure's output, with no "control_data" key.
  if (nlohmann::json others = MeasureControlData(options, measure); !others.empty()) {
    real["control_data"] = std::move(others);
  }
  return real.dump();
}

std::string ControlDataLines(const StudyPart& part, const nlohmann::json& real,
                             const ControlDataReading& reading) {
  // An absent or empty list gives no lines at all, so a report without --control-data stays
  // unchanged.
  if (!real.contains("control_data") || real.at("control_data").empty()) {
    return {};
  }
  std::string lines;
  for (const nlohmann::json& measured : real.at("control_data")) {
    const PValue rank = RankAmongControls(part, measured, reading);
    // A rank of 3 with 99 controls reads "rank 3 of 100 among the shuffled controls (1 + 2 of them
    // ...)".
    lines += "\n  real text " + measured.at("file").get<std::string>() + " (" +
             std::to_string(measured.at("letters").get<std::int64_t>()) +
             " letters): " + reading.words(measured) + "; rank " + std::to_string(rank.rank) +
             " of " + std::to_string(rank.controls + 1) + " among the shuffled controls (1 + " +
             std::to_string(rank.as_extreme) + " of them " + AsExtremeWords(reading.extreme) + ")";
  }
  return lines + "\n  (" + ControlDataNote(kShuffledControls) + ")";
}

void AddControlDataJson(nlohmann::json& report, const StudyPart& part, const nlohmann::json& real,
                        const ControlDataReading& reading) {
  if (!real.contains("control_data") || real.at("control_data").empty()) {
    return;
  }
  nlohmann::json texts = nlohmann::json::array();
  // Each entry is copied, so adding rank and rank_of leaves the real result untouched.
  for (nlohmann::json measured : real.at("control_data")) {
    const PValue rank = RankAmongControls(part, measured, reading);
    measured["rank"] = rank.rank;
    measured["rank_of"] = rank.controls + 1;
    texts.push_back(measured);
  }
  report["control_data"] = texts;
  report["p_from"] = ControlDataNote(kShuffledControls);
}

}  // namespace quorel
