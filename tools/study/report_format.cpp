// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/study/report_format.h"

#include "support/plain_numbers.h"

#include "tools/study/partial_file.h"

namespace quorel {

// The value is tested like an optional: the number when present, else `none`.
std::string FormatValue(const ControlValue& value, const std::string& none) {
  return value ? std::to_string(*value) : none;
}

nlohmann::json ValueJson(const ControlValue& value) {
  return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

// Example: with 1000 controls, 2 of them as extreme and rank 3, this gives "rank 3 of 1001 (1 + 2
// controls …), p = " followed by 3/1001 written by PlainDecimal.
std::string FormatPValue(const PValue& p, const std::string& as_extreme) {
  return "rank " + std::to_string(p.rank) + " of " + std::to_string(p.controls + 1) + " (1 + " +
         std::to_string(p.as_extreme) + " controls " + as_extreme + "), p = " + PlainDecimal(p.p);
}

// Any Extreme other than kMore reads as smaller-is-better.
std::string AsExtremeWords(Extreme extreme) {
  return extreme == Extreme::kMore ? "with at least as many" : "at most as small";
}

// `both` only adds the ± sign. For example, 2 and 1000 give "skips ±2..1000".
std::string FormatSkips(std::int64_t min, std::int64_t max, bool both) {
  return std::string("skips ") + (both ? "\u00B1" : "") + std::to_string(min) + ".." +
         std::to_string(max);
}

// Only a study of a range has "in", and its setup must then also hold text_letters and
// first_position, or at() throws.
std::string FormatRange(const nlohmann::json& setup) {
  if (!setup.contains("in")) {
    return {};
  }
  return " in " + setup.at("in").get<std::string>() + " (its " +
         std::to_string(setup.at("text_letters").get<std::int64_t>()) + " letters from position " +
         std::to_string(setup.at("first_position").get<std::int64_t>()) + ")";
}

// A kind of "verses" gives "verse", and every other kind gives "letter".
std::string FormatControls(const nlohmann::json& setup, std::int64_t done) {
  const std::string kind = setup.at("kind").get<std::string>() == "verses" ? "verse" : "letter";
  return std::to_string(done) + " " + kind + "-shuffled controls (seed " +
         std::to_string(setup.at("seed").get<std::uint64_t>()) +
         (setup.at("fold_finals").get<bool>() ? ", final forms folded" : "") + ")";
}

nlohmann::json ReportJsonHead(const StudyPart& part) {
  return {{"study", part.study},
          {"complete", part.controls.Complete()},
          {"controls", part.controls.total},
          {"controls_done", part.controls.values.size()},
          {"setup", SetupOf(part)}};
}

void AddSmallestFirstJson(nlohmann::json& report, const ControlSpread& spread, const PValue& p,
                          const std::string& without_key) {
  report["control_min"] = ValueJson(spread.min);
  report["control_median"] = ValueJson(spread.median);
  // Controls without a value are counted as the total minus those with one.
  report[without_key] = spread.controls - spread.with_value;
  report["rank"] = p.rank;
  report["at_most_as_small"] = p.as_extreme;
  report["p"] = p.p;
}

// Complete() decides; the counts shown are the stored values against the total.
std::string IncompletePrefix(const StudyPart& part) {
  if (part.controls.Complete()) {
    return {};
  }
  return "INCOMPLETE (" + std::to_string(part.controls.values.size()) + " of " +
         std::to_string(part.controls.total) + " controls done, figures over those only): ";
}

}  // namespace quorel
