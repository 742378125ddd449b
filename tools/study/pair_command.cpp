// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/study/pair_command.h"

#include <memory>

#include "study/p_value.h"
#include "study/word_proximity.h"
#include "text/utf.h"
#include "tools/study/control_data.h"
#include "tools/study/partial_file.h"
#include "tools/study/plot_file.h"
#include "tools/study/report_format.h"
#include "tools/study/study_file_run.h"
#include "tools/study/study_kind.h"

namespace quorel {
namespace {

// The study's name: the subcommand, the registered study kind, and the `study` field stored in
// each part.
constexpr char kStudy[] = "pair";

// The common study options, the two words and the skip bounds as typed, and the --write-study
// file, where empty means run the study.
struct PairArguments {
  StudyOptions options;
  std::string first;
  std::string second;
  std::string min;
  std::string max;
  std::string write_study;
};

nlohmann::json FindJson(SkipFind find) {
  return {{"start", find.start}, {"skip", find.skip}};
}

// The real text's measure: proximity is the area of the closest pair's matrix. With no pair, both
// keys are null, which the report reads as "no pair".
nlohmann::json RealJson(const std::optional<ClosestPair>& closest) {
  if (!closest) {
    return {{"proximity", nullptr}, {"closest", nullptr}};
  }
  return {{"proximity", closest->matrix.Area()},
          {"closest",
           {{"first", FindJson(closest->first)},
            {"second", FindJson(closest->second)},
            {"width", closest->matrix.width},
            {"rows", closest->matrix.rows},
            {"columns", closest->matrix.columns}}}};
}

// The real text's closest pair told at the data file's positions: a range given with --in is
// studied as a text of its own, its letters counted from the range's first.
void AtFilePositions(nlohmann::json& real, std::int64_t first_position) {
  // When no pair was found there are no starts to shift.
  if (real.at("closest").is_null()) {
    return;
  }
  for (const char* word : {"first", "second"}) {
    nlohmann::json& start = real.at("closest").at(word).at("start");
    // Example: with --in starting at file position 501, a start of 10 within the range becomes 10
    // + 501 - 1 = 510.
    start = start.get<std::int64_t>() + first_position - 1;
  }
}

std::string FindText(const nlohmann::json& find) {
  return "at " + std::to_string(find.at("start").get<std::int64_t>()) + " skip " +
         std::to_string(find.at("skip").get<std::int64_t>());
}

// Builds the report phrase from the stored JSON alone, using the setup's words and the real
// result's closest pair.
std::string RealText(const nlohmann::json& setup, const nlohmann::json& real) {
  if (real.at("proximity").is_null()) {
    return "no pair in the text (a word without a find)";
  }
  const nlohmann::json& closest = real.at("closest");
  return "proximity " + std::to_string(real.at("proximity").get<std::int64_t>()) +
         " in the text (" + setup.at("first").get<std::string>() + " " +
         FindText(closest.at("first")) + " and " + setup.at("second").get<std::string>() + " " +
         FindText(closest.at("second")) + " in rows of " +
         std::to_string(closest.at("width").get<std::int64_t>()) + ": " +
         std::to_string(closest.at("rows").get<std::int64_t>()) + " rows x " +
         std::to_string(closest.at("columns").get<std::int64_t>()) + " columns)";
}

// How this study's control data read: a smaller proximity is the extreme side (Extreme::kLess). A
// null proximity is a control without a value, and the second function words each control for the
// report.
const ControlDataReading kPairReading{
    Extreme::kLess,
    [](const nlohmann::json& measured) {
      const nlohmann::json& proximity = measured.at("proximity");
      return proximity.is_null() ? ControlValue() : ControlValue(proximity.get<std::int64_t>());
    },
    [](const nlohmann::json& measured) -> std::string {
      const nlohmann::json& proximity = measured.at("proximity");
      return proximity.is_null() ? "no pair (a word without a find)"
                                 : "proximity " + std::to_string(proximity.get<std::int64_t>());
    }};

// Everything comes from the part's stored setup, real result and controls, not from the text, so
// the same report serves a fresh run and a merged part.
std::string PairReport(const StudyPart& partial, bool json) {
  const nlohmann::json setup = SetupOf(partial);
  const nlohmann::json real_result = RealOf(partial);
  const nlohmann::json& real_json = real_result.at("proximity");
  // A null real proximity becomes an empty ControlValue, the same form a control without a pair
  // has.
  const ControlValue real =
      real_json.is_null() ? ControlValue() : ControlValue(real_json.get<std::int64_t>());
  const ControlSpread spread = SpreadOf(partial.controls);
  const PValue p = PValueOf(real, partial.controls, Extreme::kLess);
  if (json) {
    nlohmann::json report = ReportJsonHead(partial);
    report["proximity"] = ValueJson(real);
    report["closest"] = real_result.at("closest");
    report["control_max"] = ValueJson(spread.max);
    AddSmallestFirstJson(report, spread, p, "controls_without_pair");
    AddControlDataJson(report, partial, real_result, kPairReading);
    return report.dump();
  }
  // Controls without a pair are counted as all controls minus those with a value. IncompletePrefix
  // comes first so a partial result is marked at the start of the line.
  return IncompletePrefix(partial) + setup.at("first").get<std::string>() + " and " +
         setup.at("second").get<std::string>() + ", " +
         FormatSkips(setup.at("min"), setup.at("max"), true) + FormatRange(setup) + ": " +
         RealText(setup, real_result) + "; " + FormatControls(setup, spread.controls) + ": min " +
         FormatValue(spread.min) + ", median " + FormatValue(spread.median) + ", max " +
         FormatValue(spread.max) + ", " + std::to_string(spread.controls - spread.with_value) +
         " without a pair; " + FormatPValue(p, "at most as small") +
         ControlDataLines(partial, real_result, kPairReading);
}

// The plot's values come from the stored part, just as the report's do, with the real proximity
// drawn against the controls on the kLess side.
StudyPlot PairPlot(const StudyPart& partial) {
  const nlohmann::json setup = SetupOf(partial);
  const nlohmann::json real = RealOf(partial).at("proximity");
  return ControlStudyPlot(
      partial, {"words " + setup.at("first").get<std::string>() + " and " +
                    setup.at("second").get<std::string>() + ", " +
                    FormatSkips(setup.at("min"), setup.at("max"), true) + FormatRange(setup),
                "proximity (rows x columns of the closest pair)",
                real.is_null() ? ControlValue() : ControlValue(real.get<std::int64_t>()),
                Extreme::kLess, "at most as small", "no pair"});
}

int RunPair(const PairArguments& arguments);

// Runs a pair study described by a study file: it takes exactly two words and the skip range,
// refusing the file otherwise. The file's options are combined with those of this run, and the
// study then goes through RunPair as if typed.
int RunPairFile(const StudyFile& study, const RunArguments& run) {
  const std::vector<std::string> words = OrRefuse(WordsOfStudy(study, 2));
  const auto [min, max] = OrRefuse(SkipsOfStudy(study));
  PairArguments arguments;
  arguments.first = words[0];
  arguments.second = words[1];
  // The skips go back into text because RunPair reads them as typed arguments, checking them again
  // against the loaded text.
  arguments.min = std::to_string(min);
  arguments.max = std::to_string(max);
  arguments.options = ControlStudyOptionsOf(study, run, arguments.options);
  return RunPair(arguments);
}

// --write-study saves the study's keys instead of running it. Its skips are checked against
// 1..kLargestStudySkip, since no text is loaded to bound them.
int WritePairStudy(const PairArguments& arguments) {
  StudyKeys keys =
      ControlStudyKeys(kStudy, ChoicesOf(arguments.options), {arguments.first, arguments.second},
                       {ReadStudySkip("--min", arguments.min, 1, kLargestStudySkip),
                        ReadStudySkip("--max", arguments.max, 1, kLargestStudySkip)});
  return WriteStudyKeys(arguments.write_study, keys, arguments.options.data);
}

int RunPair(const PairArguments& arguments) {
  if (!arguments.write_study.empty()) {
    return WritePairStudy(arguments);
  }
  // Builds the text, real result and control measure, then hands them to RunStudy.
  ReadyStudy study = ReadyPairStudy(arguments.options, arguments.first, arguments.second,
                                    arguments.min, arguments.max);
  return RunStudy(arguments.options, study.text, study.measure, study.part);
}

}  // namespace

ReadyStudy ReadyPairStudy(const StudyOptions& options, const std::string& first_typed,
                          const std::string& second_typed, const std::string& min,
                          const std::string& max) {
  const std::u16string first = PrepareStudyWord(first_typed);
  const std::u16string second = PrepareStudyWord(second_typed);
  ReadyStudy study{LoadStudyText(options), {}, {}};
  const auto length = static_cast<std::int64_t>(study.text.letters.size());
  StudySkips skips;
  // --min may run from 1 to the text's length, and --max from --min to the length, so min never
  // exceeds max.
  skips.min = ReadTextSkip("--min", min, 1, length);
  skips.max = ReadTextSkip("--max", max, skips.min, length);
  // `both` is set for every pair study, and the reports' FormatSkips calls pass true to match.
  skips.both = true;

  study.part.study = kStudy;
  nlohmann::json setup = StudySetup(options, study.text);
  setup["first"] = Utf16ToUtf8(first);
  setup["second"] = Utf16ToUtf8(second);
  setup["min"] = skips.min;
  setup["max"] = skips.max;
  study.part.setup = setup.dump();
  // MeasureRealTexts returns the lambda's JSON as a string, which is parsed back so the starts can
  // be shifted to file positions before it is stored.
  nlohmann::json real = nlohmann::json::parse(
      MeasureRealTexts(options, study.text.letters, [&](std::u16string_view letters) {
        return RealJson(ClosestPairIn(letters, first, second, skips));
      }));
  AtFilePositions(real, study.text.first_position);
  study.part.real = real.dump();
  // Controls are measured with the same words and skips, captured by value so the lambda outlives
  // this call; the control's number is ignored. Each control yields the closest pair's area, or no
  // value.
  study.measure = [first, second, skips](std::int64_t,
                                         const std::u16string& control) -> ControlValue {
    const std::optional<ClosestPair> closest = ClosestPairIn(control, first, second, skips);
    return closest ? ControlValue(closest->matrix.Area()) : ControlValue();
  };
  return study;
}

StudyKind PairStudyKind() {
  // may_be_none marks that a control, or the real text, may have no value at all.
  return {kStudy, {.may_be_none = true}, PairReport, RunPairFile, PairPlot};
}

void AddPairCommand(CLI::App& app, std::vector<StudyCommand>& commands) {
  const auto [command, arguments] =
      AddStudyCommand(app, commands, kStudy,
                      "How close WORD1 and WORD2 come, in the text and in control texts", RunPair);
  AddRequiredTexts(*command, {{"WORD1", &arguments->first, "The first word, in Hebrew letters"},
                              {"WORD2", &arguments->second, "The second word"},
                              {"--min", &arguments->min, "The smallest |skip|, 1 or more"},
                              {"--max", &arguments->max, "The largest |skip|"}});
  AddStudyOptions(*command, arguments->options);
  AddWriteStudyOption(*command, arguments->write_study);
  // Registering the kind is what lets merge and study files find this study's report, runner and
  // plot by its name.
  RegisterStudyKind(PairStudyKind());
}

}  // namespace quorel
