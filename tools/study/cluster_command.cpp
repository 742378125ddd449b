// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/study/cluster_command.h"

#include <memory>
#include <optional>

#include "cluster/cluster_matrix.h"
#include "cluster/cluster_query.h"
#include "cluster/cluster_study.h"
#include "matrix/matrix_text.h"
#include "text/utf.h"
#include "tools/study/cluster_report.h"
#include "tools/study/study_file_run.h"
#include "tools/study/study_kind.h"

namespace quorel {
namespace {

// The one name used as the command's name, the part's study field, the study file's kind and the
// registered study kind.
constexpr char kStudy[] = "cluster";

// What the command line fills: the typed words and skips it inherits, the shared study options,
// and the file that --write-study names instead of running.
struct ClusterArguments : ClusterStudyTyped {
  StudyOptions options;
  std::string write_study;
};

// Words and skips once checked against the text; others_text holds each of others in UTF-8 at the
// same index, so reports name the --also words without converting again.
struct ClusterSetup {
  std::u16string key;
  std::vector<std::u16string> others;
  std::vector<std::string> others_text;
  StudySkips key_skips;
  StudySkips other_skips;
  // The position of the studied letters' first in the data file: a range given with --in is
  // studied as a text of its own, its finds told at the data file's positions.
  std::int32_t first_position = 1;

  // The words and skips in the form that both the real search and the control measure take.
  ClusterStudyWords Query() const { return {key, key_skips, others, other_skips}; }
  // A cluster of the studied letters with its finds at the data file's positions.
  Cluster AtFilePositions(Cluster cluster) const {
    // Only start positions move: with first_position 101, a find at the range's letter 1 becomes 1
    // + 101 - 1 = 101. The width and the box stay counted in the range's own letters.
    cluster.key.start += first_position - 1;
    for (SkipFind& companion : cluster.companions) {
      companion.start += first_position - 1;
    }
    return cluster;
  }
};

// MIN is read first because it is the smallest value MAX may take; both are bounded by the text's
// letter count, so the text must be loaded before this runs.
ClusterSetup ReadSetup(const ClusterStudyTyped& arguments, std::size_t letters) {
  ClusterSetup setup;
  setup.key = PrepareStudyWord(arguments.key);
  for (const std::string& typed : arguments.also) {
    setup.others.push_back(PrepareStudyWord(typed));
    setup.others_text.push_back(Utf16ToUtf8(setup.others.back()));
  }
  const auto length = static_cast<std::int64_t>(letters);
  setup.key_skips.min = ReadTextSkip("MIN", arguments.min, 1, length);
  setup.key_skips.max = ReadTextSkip("MAX", arguments.max, setup.key_skips.min, length);
  setup.key_skips.both = arguments.both;
  // Left unset when not typed, and OtherWordSkips then works from the key word's skips.
  // --also-max's floor is --also-min if it was given, else the key's MIN: with MIN 3 and no
  // --also-min, --also-max is read with 3 as its lowest value.
  std::optional<std::int32_t> also_min;
  if (!arguments.also_min.empty()) {
    also_min = ReadTextSkip("--also-min", arguments.also_min, 1, length);
  }
  std::optional<std::int32_t> also_max;
  if (!arguments.also_max.empty()) {
    also_max = ReadTextSkip("--also-max", arguments.also_max,
                            also_min.value_or(setup.key_skips.min), length);
  }
  setup.other_skips = OtherWordSkips(setup.key_skips, also_min, also_max);
  return setup;
}

// The key comes first and then the --also words in typed order, since others_without_find indexes
// others_text, which ReadSetup filled in that order.
nlohmann::json WithoutFind(const ClusterSetup& setup, const ClusterAnswer& answer) {
  nlohmann::json missing = nlohmann::json::array();
  if (answer.key_without_find) {
    missing.push_back(Utf16ToUtf8(setup.key));
  }
  for (const std::size_t k : answer.others_without_find) {
    missing.push_back(setup.others_text[k]);
  }
  return missing;
}

// The search runs on the range's letters. Each cluster is shifted to data-file positions only for
// its JSON, while ClusterFigures gets the unshifted cluster, because matrix_text is built from
// those same letters.
nlohmann::json RealJson(const ClusterSetup& setup, std::u16string_view letters, std::size_t top) {
  const ClusterAnswer answer = AnswerClusterQuery(letters, setup.Query(), top);
  const MatrixText matrix_text(letters);
  nlohmann::json clusters = nlohmann::json::array();
  for (const Cluster& cluster : answer.clusters) {
    clusters.push_back(ClusterJson(setup.AtFilePositions(cluster), setup.others_text,
                                   ClusterFigures(matrix_text, cluster, setup.key, setup.others)));
  }
  return {{"top", clusters}, {"without_find", WithoutFind(setup, answer)}};
}

// Declared here because RunClusterFile rebuilds the arguments from a study file and then runs them
// through the same path as the command line.
int RunCluster(const ClusterArguments& arguments);

// How many of the best clusters may be shown: --top's range.
CLI::Validator TopRange() {
  // Used both by --top and by the study-file check, so the two accept the same values, 1 to 1000.
  return CLI::Range(std::int64_t{1}, std::int64_t{1000});
}

// The first word of the study is the key and the rest are --also words. The skips are turned back
// into text, so they go through the same checks as typed ones.
int RunClusterFile(const StudyFile& study, const RunArguments& run) {
  const std::vector<std::string> words = OrRefuse(ClusterWordsOfStudy(study));
  const auto [min, max] = OrRefuse(SkipsOfStudy(study));
  ClusterArguments arguments;
  arguments.key = words[0];
  arguments.also.assign(words.begin() + 1, words.end());
  arguments.min = std::to_string(min);
  arguments.max = std::to_string(max);
  // Without also_skips in the file, also_min and also_max stay empty, which means the key word's
  // skips.
  if (study.keys.also_skips) {
    arguments.also_min = std::to_string(study.keys.also_skips->first);
    arguments.also_max = std::to_string(study.keys.also_skips->second);
  }
  arguments.both = study.keys.both.value_or(false);
  // The options that the study file's choices are laid over start without controls, as on the
  // command line.
  arguments.options.controls = 0;  // without controls the search alone runs
  arguments.options = ControlStudyOptionsOf(study, run, arguments.options);
  if (study.keys.top) {
    // Refused in the words of --top, which the key stands for.
    if (const std::string refusal = TopRange()(std::to_string(*study.keys.top)); !refusal.empty()) {
      throw StudyFailure{"--top: " + refusal + " (see quorel-study --help)"};
    }
    arguments.top = *study.keys.top;
  }
  return RunCluster(arguments);
}

// Writes the typed choices as study keys instead of running. The key comes first, then the --also
// words, in the order RunClusterFile reads them back.
int WriteClusterStudy(const ClusterArguments& arguments) {
  std::vector<std::string> words = {arguments.key};
  words.insert(words.end(), arguments.also.begin(), arguments.also.end());
  StudyKeys keys = ControlStudyKeys(kStudy, ChoicesOf(arguments.options), std::move(words),
                                    ReadStudySkips(arguments.min, arguments.max));
  // If only one of --also-min and --also-max was typed, the other is taken from the key word's
  // skips, so the keys always hold both. These are checked against kLargestStudySkip because no
  // text has been read.
  if (!arguments.also_min.empty() || !arguments.also_max.empty()) {
    keys.also_skips = {arguments.also_min.empty()
                           ? keys.skips->first
                           : ReadStudySkip("--also-min", arguments.also_min, 1, kLargestStudySkip),
                       arguments.also_max.empty()
                           ? keys.skips->second
                           : ReadStudySkip("--also-max", arguments.also_max, 1, kLargestStudySkip)};
  }
  keys.both = arguments.both;
  keys.top = arguments.top;
  return WriteStudyKeys(arguments.write_study, keys, arguments.options.data);
}

// Throws StudyFailure for what a cluster study refuses before its text is read.
void RefuseClusterArguments(const StudyOptions& options, const ClusterStudyTyped& typed) {
  // Called before any text is loaded, so these refusals come without reading data.
  if (!options.control_data.empty()) {
    throw StudyFailure{
        "--control-data is for count, pair and pairs; a cluster study has no "
        "use for it"};
  }
  // The key word takes one of a matrix's marks in the cluster's figures.
  if (typed.also.size() + 1 > kMaxOtherWords) {
    // The count includes the key word, so at most kMaxOtherWords - 1 words may come with --also,
    // as the message says.
    throw StudyFailure{"at most " + std::to_string(kMaxOtherWords - 1) +
                       " words can be given with --also"};
  }
}

// Refusing first means --write-study also refuses these arguments; writing a study returns before
// the text is loaded.
int RunCluster(const ClusterArguments& arguments) {
  RefuseClusterArguments(arguments.options, arguments);
  if (!arguments.write_study.empty()) {
    return WriteClusterStudy(arguments);
  }
  ReadyStudy study = ReadyClusterStudy(arguments.options, arguments);
  return RunStudy(arguments.options, study.text, study.measure, study.part);
}

}  // namespace

// Entry for both the command and other callers, so it refuses again itself. The real text's
// clusters are computed here once; the controls are measured later through study.measure.
ReadyStudy ReadyClusterStudy(const StudyOptions& options, const ClusterStudyTyped& typed) {
  RefuseClusterArguments(options, typed);
  ReadyStudy study{LoadStudyText(options), {}, {}};
  // ReadSetup needs the loaded text's letter count. first_position comes from the loaded text, so
  // a --in range reports its finds at data-file positions.
  ClusterSetup setup = ReadSetup(typed, study.text.letters.size());
  setup.first_position = static_cast<std::int32_t>(study.text.first_position);

  study.part.study = kStudy;
  // These are the keys that Heading in the report reads back. also_min and also_max hold the
  // resolved skips of the other words, not what was typed.
  nlohmann::json part_setup = StudySetup(options, study.text);
  part_setup["key"] = Utf16ToUtf8(setup.key);
  part_setup["also"] = setup.others_text;
  part_setup["min"] = setup.key_skips.min;
  part_setup["max"] = setup.key_skips.max;
  part_setup["both"] = setup.key_skips.both;
  part_setup["also_min"] = setup.other_skips.min;
  part_setup["also_max"] = setup.other_skips.max;
  part_setup["top"] = typed.top;
  study.part.setup = part_setup.dump();
  study.part.real = RealJson(setup, study.text.letters, static_cast<std::size_t>(typed.top)).dump();
  // The controls use the same query as the real text, with no position shift.
  study.measure = ClusterControlMeasure(setup.Query());
  return study;
}

StudyKind ClusterStudyKind() {
  // A text may give no cluster at all, which the report shows as having no value. The three
  // functions are how this kind reports, runs from a study file and plots.
  return {kStudy, {.may_be_none = true}, ClusterReport, RunClusterFile, ClusterPlot};
}

void AddClusterCommand(CLI::App& app, std::vector<StudyCommand>& commands) {
  const auto [command, arguments] = AddStudyCommand(
      app, commands, kStudy,
      "The most compact matrix of KEY and the --also words, in the text and in control texts",
      RunCluster);
  AddRequiredTexts(*command, {{"KEY", &arguments->key, "The key word, in Hebrew letters"},
                              {"MIN", &arguments->min, "The key word's smallest skip, 1 or more"},
                              {"MAX", &arguments->max, "The key word's largest skip"}});
  // With extra arguments refused, each --also takes one word, so more words need --also repeated.
  command->add_option("--also", arguments->also, "Another word of the cluster; may be repeated")
      ->required()
      ->allow_extra_args(false);
  command->add_option("--also-min", arguments->also_min,
                      "The other words' smallest |skip| (MIN); they are read both ways");
  command->add_option("--also-max", arguments->also_max, "The other words' largest |skip| (MAX)");
  command->add_flag("--both", arguments->both,
                    "Also read the key word backwards (skips -MAX..-MIN)");
  command->add_option("--top", arguments->top, "How many of the best clusters to show (10)")
      ->check(TopRange());
  // Without --controls the search alone runs; a p-value needs them.
  arguments->options.controls = 0;
  AddStudyOptions(*command, arguments->options);
  AddWriteStudyOption(*command, arguments->write_study);
  // Registered so that study files and partial results of this kind find its report, runner and
  // plot.
  RegisterStudyKind(ClusterStudyKind());
}

}  // namespace quorel
