// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/study/count_command.h"

#include <memory>

#include "study/find_count.h"
#include "study/p_value.h"
#include "text/utf.h"
#include "tools/study/control_data.h"
#include "tools/study/partial_file.h"
#include "tools/study/plot_file.h"
#include "tools/study/report_format.h"
#include "tools/study/study_file_run.h"
#include "tools/study/study_kind.h"

namespace quorel {
namespace {

// The name shared by the command, the part's study field, study files and the registered kind.
constexpr char kStudy[] = "count";

// The skips stay as typed text until the text is loaded, because MAX is bounded by the text's
// letter count.
struct CountArguments {
  StudyOptions options;
  std::string word;
  std::string min;
  std::string max;
  bool both = false;
  std::string write_study;
};

// A text's finds, and the number chance alone would give.
nlohmann::json CountMeasure(std::u16string_view letters, std::u16string_view word,
                            StudySkips skips) {
  // The real texts store both fields, while the controls keep only the count of finds.
  return {{"finds", CountFinds(letters, word, skips)},
          {"expected", ExpectedFinds(letters, word, skips)}};
}

// kMore: a text with more finds counts as more extreme. The value ranks finds, and the words give
// finds and the chance expectation for each --control-data line.
const ControlDataReading kCountReading{
    Extreme::kMore,
    [](const nlohmann::json& measured) {
      return ControlValue(measured.at("finds").get<std::int64_t>());
    },
    [](const nlohmann::json& measured) {
      return CountOf(measured.at("finds").get<std::int64_t>(), "find") + ", " +
             PlainDecimal(measured.at("expected").get<double>()) + " expected by chance";
    }};

// Reads only the stored setup and real result, so it works on partial files as well as finished
// runs.
std::string CountReport(const StudyPart& partial, bool json) {
  const nlohmann::json setup = SetupOf(partial);
  const nlohmann::json real_result = RealOf(partial);
  const auto real = real_result.at("finds").get<std::int64_t>();
  const double expected = real_result.at("expected").get<double>();
  const ControlSpread spread = SpreadOf(partial.controls);
  const PValue p = PValueOf(real, partial.controls, Extreme::kMore);
  if (json) {
    nlohmann::json report = ReportJsonHead(partial);
    report["finds"] = real;
    report["expected"] = expected;
    report["control_mean"] = spread.mean;
    report["control_sd"] = spread.standard_deviation;
    // The minimum and maximum may have no value, so they go through ValueJson, while mean and sd
    // are written as numbers.
    report["control_min"] = ValueJson(spread.min);
    report["control_max"] = ValueJson(spread.max);
    report["rank"] = p.rank;
    report["at_least_as_many"] = p.as_extreme;
    report["p"] = p.p;
    AddControlDataJson(report, partial, real_result, kCountReading);
    return report.dump();
  }
  // One line: word, skips, range, real and expected finds, the controls' spread and the p-value.
  // Then each --control-data line, each starting with its own line break.
  return IncompletePrefix(partial) + setup.at("word").get<std::string>() + ", " +
         FormatSkips(setup.at("min"), setup.at("max"), setup.at("both")) + FormatRange(setup) +
         ": " + CountOf(real, "find") + " in the text, " + PlainDecimal(expected) +
         " expected by chance; " + FormatControls(setup, spread.controls) + ": mean " +
         PlainDecimal(spread.mean) + ", sd " + PlainDecimal(spread.standard_deviation) + ", min " +
         FormatValue(spread.min) + ", max " + FormatValue(spread.max) + "; " +
         FormatPValue(p, "with at least as many") +
         ControlDataLines(partial, real_result, kCountReading);
}

// The real finds are drawn among the controls' counts, with "with at least as many" as the extreme
// side.
StudyPlot CountPlot(const StudyPart& partial) {
  const nlohmann::json setup = SetupOf(partial);
  return ControlStudyPlot(
      partial,
      {"word " + setup.at("word").get<std::string>() + ", " +
           FormatSkips(setup.at("min"), setup.at("max"), setup.at("both")) + FormatRange(setup),
       "finds", RealOf(partial).at("finds").get<std::int64_t>(), Extreme::kMore,
       "with at least as many", "none"});
}

// Declared here so RunCountFile can run the rebuilt arguments through the command's path.
int RunCount(const CountArguments& arguments);

// A count study has exactly one word. Its skips are turned back into text, so they pass the same
// checks as typed ones.
int RunCountFile(const StudyFile& study, const RunArguments& run) {
  const auto [min, max] = OrRefuse(SkipsOfStudy(study));
  CountArguments arguments;
  arguments.word = OrRefuse(WordsOfStudy(study, 1))[0];
  arguments.min = std::to_string(min);
  arguments.max = std::to_string(max);
  arguments.both = study.keys.both.value_or(false);
  // The study file's and the run's choices are laid over the default options.
  arguments.options = ControlStudyOptionsOf(study, run, arguments.options);
  return RunCount(arguments);
}

// Only the word, skips and --both are written, with the skips checked without a text.
int WriteCountStudy(const CountArguments& arguments) {
  StudyKeys keys = ControlStudyKeys(kStudy, ChoicesOf(arguments.options), {arguments.word},
                                    ReadStudySkips(arguments.min, arguments.max));
  keys.both = arguments.both;
  return WriteStudyKeys(arguments.write_study, keys, arguments.options.data);
}

// Writing a study returns before any text is loaded.
int RunCount(const CountArguments& arguments) {
  if (!arguments.write_study.empty()) {
    return WriteCountStudy(arguments);
  }
  ReadyStudy study = ReadyCountStudy(arguments.options, arguments.word, arguments.min,
                                     arguments.max, arguments.both);
  return RunStudy(arguments.options, study.text, study.measure, study.part);
}

}  // namespace

// The order is: word prepared, text loaded, then skips read against the letter count. With 5000
// letters, a MAX of 6000 is above the allowed range.
ReadyStudy ReadyCountStudy(const StudyOptions& options, const std::string& word_typed,
                           const std::string& min, const std::string& max, bool both) {
  const std::u16string word = PrepareStudyWord(word_typed);
  ReadyStudy study{LoadStudyText(options), {}, {}};
  const auto length = static_cast<std::int64_t>(study.text.letters.size());
  StudySkips skips;
  skips.min = ReadTextSkip("MIN", min, 1, length);
  skips.max = ReadTextSkip("MAX", max, skips.min, length);
  skips.both = both;

  study.part.study = kStudy;
  nlohmann::json setup = StudySetup(options, study.text);
  setup["word"] = Utf16ToUtf8(word);
  setup["min"] = skips.min;
  setup["max"] = skips.max;
  setup["both"] = skips.both;
  study.part.setup = setup.dump();
  // Measured through MeasureRealTexts, so --control-data files get the same measure as the real
  // text.
  study.part.real = MeasureRealTexts(options, study.text.letters, [&](std::u16string_view letters) {
    return CountMeasure(letters, word, skips);
  });
  // word and skips are captured by copy because the measure is called after this function returns.
  // The first argument is not used.
  study.measure = [word, skips](std::int64_t, const std::u16string& control) -> ControlValue {
    return CountFinds(control, word, skips);
  };
  return study;
}

StudyKind CountStudyKind() {
  // Unlike the cluster kind, it gives no choices, since every text has a count of finds.
  return {kStudy, {}, CountReport, RunCountFile, CountPlot};
}

void AddCountCommand(CLI::App& app, std::vector<StudyCommand>& commands) {
  const auto [command, arguments] = AddStudyCommand(
      app, commands, kStudy,
      "How many finds WORD has at skips MIN to MAX, in the text and in control texts", RunCount);
  AddRequiredTexts(*command, {{"WORD", &arguments->word, "The word, in Hebrew letters"},
                              {"MIN", &arguments->min, "The smallest skip, 1 or more"},
                              {"MAX", &arguments->max, "The largest skip"}});
  command->add_flag("--both", arguments->both, "Also read the word backwards (skips -MAX..-MIN)");
  AddStudyOptions(*command, arguments->options);
  AddWriteStudyOption(*command, arguments->write_study);
  // Registered so that study files and partial results of kind "count" reach CountReport,
  // RunCountFile and CountPlot.
  RegisterStudyKind(CountStudyKind());
}

}  // namespace quorel
