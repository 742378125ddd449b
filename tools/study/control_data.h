// SPDX-License-Identifier: GPL-3.0-or-later
// --control-data FILE...: the same study on other real texts (another edition, another book),
// each reported on its own line beside the real text's, with its rank among the shuffled
// controls. The p-value stays the one computed from the shuffled controls: the other real texts
// are set beside them, never counted among them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "study/p_value.h"
#include "study/study_part.h"
#include "tools/study/study_run.h"

namespace quorel {

// What the p-value of count and pair is computed from.
inline constexpr char kShuffledControls[] = "shuffled controls";

// --control-data FILE (repeatable) on `command`; `controls` names what the p-value comes from.
void AddControlDataOption(CLI::App& command, std::vector<std::string>& files,
                          const std::string& controls);

// The sentence that says what the p-value is computed from (`controls`, e.g. "shuffled
// controls") and what the other real texts are to it.
std::string ControlDataNote(const std::string& controls);

// What the study measures on a text, as the JSON fields of its real result.
using TextMeasure = std::function<nlohmann::json(std::u16string_view letters)>;

// The real result of a study, as its JSON text: `measure` of the text's `letters`, and with
// --control-data its "control_data", every file loaded (final forms folded as the options ask)
// and measured: an array of {"file":..., "letters":N, ...the measure's fields}. Throws
// StudyFailure when a file cannot be read.
std::string MeasureRealTexts(const StudyOptions& options, std::u16string_view letters,
                             const TextMeasure& measure);

// How a report reads one text's measure: the value that is ranked, and the words for people.
struct ControlDataReading {
  Extreme extreme = Extreme::kMore;
  std::function<ControlValue(const nlohmann::json& measured)> value;
  std::function<std::string(const nlohmann::json& measured)> words;
};

// The lines that follow the report's line, each starting with a line break: one for every other
// real text, then what the p-value was computed from. Nothing without --control-data.
std::string ControlDataLines(const StudyPart& part, const nlohmann::json& real,
                             const ControlDataReading& reading);
// The same for --json: "control_data", each entry with its "rank" among the controls, and
// "p_from".
void AddControlDataJson(nlohmann::json& report, const StudyPart& part, const nlohmann::json& real,
                        const ControlDataReading& reading);

}  // namespace quorel
