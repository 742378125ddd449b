// SPDX-License-Identifier: GPL-3.0-or-later
// Small pieces of the one-line reports, written the same way by every study.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "study/p_value.h"
#include "study/study_part.h"
#include "study/study_result.h"
#include "support/plain_numbers.h"

namespace quorel {

// A whole number, or `none` when there is none.
std::string FormatValue(const ControlValue& value, const std::string& none = "none");
nlohmann::json ValueJson(const ControlValue& value);
// "rank R of N + 1 (1 + A controls SO_WHAT), p = P": the rank counts the controls at least as
// extreme, so that rank / (N + 1) = p.
std::string FormatPValue(const PValue& p, const std::string& as_extreme);
// "with at least as many" or "at most as small": what a control at least as extreme does.
std::string AsExtremeWords(Extreme extreme);
// "skips 2..1000" or "skips ±2..1000".
std::string FormatSkips(std::int64_t min, std::int64_t max, bool both);
// " in Isaiah 52-53 (its 5432 letters from position 628000)" for a study of a range, else
// nothing: what follows the skips in a report's line and its picture's title.
std::string FormatRange(const nlohmann::json& setup);
// "1000 letter-shuffled controls (seed 1)".
std::string FormatControls(const nlohmann::json& setup, std::int64_t done);

// The common fields of every report's JSON: study, complete, controls, controls_done, setup.
nlohmann::json ReportJsonHead(const StudyPart& part);
// The controls' fields of the JSON of a study whose value is the more extreme the smaller (pair,
// cluster): control_min, control_median, `without_key` (the controls that have no value), rank,
// at_most_as_small and p.
void AddSmallestFirstJson(nlohmann::json& report, const ControlSpread& spread, const PValue& p,
                          const std::string& without_key);
// A line's opening words when the controls are not all done: "INCOMPLETE (412 of 1000 controls
// done, figures over those only): ", else nothing.
std::string IncompletePrefix(const StudyPart& part);

}  // namespace quorel
