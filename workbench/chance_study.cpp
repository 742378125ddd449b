// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/chance_study.h"

#include <exception>

#include "tools/study/cluster_command.h"
#include "tools/study/count_command.h"
#include "tools/study/pair_command.h"

namespace quorel {
namespace {

// Any kind but kVerses gives "letters", the word passed as quorel-study's kind option.
const char* KindName(ControlKind kind) {
  return kind == ControlKind::kVerses ? "verses" : "letters";
}

// Fills the same option struct that quorel-study's commands use, so the study sees the workbench's
// question as if it had been typed there. The text's path is passed as a string.
StudyOptions OptionsOf(const WorkbenchQuestion& question, const ChanceSettings& settings) {
  StudyOptions options;
  options.controls = settings.controls;
  options.seed = settings.seed;
  options.kind = KindName(settings.kind);
  options.fold_finals = question.fold_finals;
  options.data = question.text.string();
  options.in = question.range;
  return options;
}

// The first word is the key and the rest are the others. The skips become decimal strings, as they
// would be typed. front() needs at least one word; ReadyChanceStudy checks this.
ClusterStudyTyped ClusterTyped(const WorkbenchQuestion& question) {
  ClusterStudyTyped typed;
  typed.key = question.words.front();
  typed.min = std::to_string(question.min_skip);
  typed.max = std::to_string(question.max_skip);
  typed.also.assign(question.words.begin() + 1, question.words.end());
  typed.also_min = std::to_string(question.min_other_skip);
  typed.also_max = std::to_string(question.max_other_skip);
  typed.both = question.both_directions;
  return typed;
}

ReadyStudy ReadyOrThrow(const WorkbenchQuestion& question, const ChanceSettings& settings) {
  const StudyOptions options = OptionsOf(question, settings);
  const std::string min = std::to_string(question.min_skip);
  const std::string max = std::to_string(question.max_skip);
  const std::vector<std::string>& words = question.words;
  // This mirrors ChanceStudyName: one word, count; two, pair; three or more, cluster. Zero words
  // never reaches here. The pair study is not given `both_directions`.
  switch (words.size()) {
    case 1:
      return ReadyCountStudy(options, words[0], min, max, question.both_directions);
    case 2:
      return ReadyPairStudy(options, words[0], words[1], min, max);
    default:
      return ReadyClusterStudy(options, ClusterTyped(question));
  }
}

// The kind is chosen by the part's study name; any name but count or pair is read as cluster.
StudyKind KindOf(const StudyPart& part) {
  if (part.study == "count") {
    return CountStudyKind();
  }
  return part.study == "pair" ? PairStudyKind() : ClusterStudyKind();
}

}  // namespace

std::optional<std::string> ChanceStudyName(const WorkbenchQuestion& question) {
  switch (question.words.size()) {
    case 0:
      return std::nullopt;
    case 1:
      return "count";
    case 2:
      return "pair";
    default:
      return "cluster";
  }
}

Expected<ReadyStudy> ReadyChanceStudy(const WorkbenchQuestion& question,
                                      const ChanceSettings& settings) {
  // Checked before anything else, since the cluster path would call front() on an empty list.
  if (question.words.empty()) {
    return Unexpected(std::string("Type a word first: a study needs at least one."));
  }
  try {
    return ReadyOrThrow(question, settings);
  } catch (const StudyFailure& failure) {
    return Unexpected(failure.message);
  } catch (const std::exception& failure) {  // e.g. memory: the window stays usable
    return Unexpected("The study could not be made ready: " + std::string(failure.what()) + ".");
  }
}

ChanceVerdict ChanceVerdictOf(const StudyPart& part) {
  ChanceVerdict verdict;
  verdict.study = part.study;
  verdict.complete = part.controls.Complete();
  // A stopped study gets only the INCOMPLETE report, with its counts. It gets no kind report, plot
  // or meaning, so it never shows a p-value.
  if (!verdict.complete) {
    verdict.report = "INCOMPLETE: the study was stopped after " +
                     std::to_string(part.controls.values.size()) + " of " +
                     std::to_string(part.controls.total) +
                     " controls, so it gives no p-value; the question is not tested against "
                     "chance until a study runs to its end.";
    return verdict;
  }
  const StudyKind kind = KindOf(part);
  verdict.report = kind.report(part, false);
  verdict.plot = kind.plot(part);
  // The meaning shown is the last line of the plot's caption.
  verdict.meaning = verdict.plot->caption.back();
  return verdict;
}

}  // namespace quorel
