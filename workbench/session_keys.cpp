// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/session_keys.h"

#include <string>
#include <utility>
#include <vector>

#include "cluster/cluster_search.h"
#include "study_file/control_study_keys.h"
#include "study_file/study_kind_keys.h"

namespace quorel {
namespace {

using Skips = std::pair<std::int64_t, std::int64_t>;

// The kind of study a question of `words` words is.
const char* KindOf(std::size_t words) {
  // Three or more words make a cluster. Zero words would also give "cluster", but
  // StudyKeysOfQuestion refuses an empty word list before it asks.
  return words == 1 ? "count" : words == 2 ? "pair" : "cluster";
}

// Skips as the window searches them: from 1 up, the smallest first.
Expected<Skips> CheckedSkips(const StudyFile& study, const char* key, Skips skips) {
  // Example: [0, 5] fails the first test and [7, 3] the second; [4, 4] passes as a single skip.
  if (skips.first < 1 || skips.second < skips.first) {
    return Unexpected(KeyRefusal(study.path.string(), study.keys, key,
                                 "must be [MIN, MAX] with 1 <= MIN <= MAX, not [" +
                                     std::to_string(skips.first) + ", " +
                                     std::to_string(skips.second) + "]"));
  }
  return skips;
}

// Any kind but count and pair is read as a cluster's words; QuestionOfStudy has refused every
// other kind before it calls this.
Expected<std::vector<std::string>> WordsOfKind(const StudyFile& study) {
  if (study.keys.kind == "count") {
    return WordsOfStudy(study, 1);
  }
  if (study.keys.kind == "pair") {
    return WordsOfStudy(study, 2);
  }
  return ClusterWordsOfStudy(study);
}

}  // namespace

Expected<StudyKeys> StudyKeysOfQuestion(const WorkbenchQuestion& question) {
  if (question.words.empty()) {
    return Unexpected(std::string("there is no word to save; type a word first"));
  }
  ControlStudyChoices choices;
  choices.fold_finals = question.fold_finals;
  choices.in = question.range;
  // The kind comes from the number of words alone, so the same question always saves as the same
  // kind of study.
  const std::string kind = KindOf(question.words.size());
  if (kind == "cluster") {
    choices.controls = 0;  // as quorel-study cluster without --controls: the search alone
  }
  StudyKeys keys =
      ControlStudyKeys(kind, choices, question.words, {question.min_skip, question.max_skip});
  // A pair study gets no both key: QuestionOfStudy always opens a pair with both directions,
  // whatever the file says.
  if (kind == "count" || kind == "cluster") {
    keys.both = question.both_directions;
  }
  if (kind == "cluster") {
    // Only a cluster stores the other words' skips; a pair's other word shares the key word's
    // skips.
    keys.also_skips = Skips{question.min_other_skip, question.max_other_skip};
    keys.top = static_cast<std::int64_t>(kDefaultClusterTop);
  }
  return keys;
}

Expected<WorkbenchQuestion> QuestionOfStudy(const StudyFile& study) {
  const StudyKeys& keys = study.keys;
  // "pairs" is refused on its own, so that its sentence can send the user to quorel-study run
  // instead of listing the kinds.
  if (keys.kind == "pairs") {
    return Unexpected(KeyRefusal(study.path.string(), keys, "kind",
                                 "is \"pairs\", a list of pairs that the workbench does not "
                                 "open; run it with quorel-study run"));
  }
  if (keys.kind != "count" && keys.kind != "pair" && keys.kind != "cluster") {
    return Unexpected(KeyRefusal(study.path.string(), keys, "kind",
                                 "must be \"count\", \"pair\" or \"cluster\" for the workbench, "
                                 "not \"" +
                                     keys.kind + "\""));
  }
  // Keys the kind has no use for are refused before words and skips are read, so such a file fails
  // even when the rest would read.
  if (const Expected<void> used = RefuseUnusedKeys(study); !used) {
    return Unexpected(used.error());
  }
  Expected<std::vector<std::string>> words = WordsOfKind(study);
  if (!words) {
    return Unexpected(words.error());
  }
  // A skips key that cannot be read and one out of order end in the same refusal below;
  // CheckedSkips runs only on skips that were read.
  Expected<Skips> skips = SkipsOfStudy(study);
  if (skips) {
    skips = CheckedSkips(study, "skips", *skips);
  }
  if (!skips) {
    return Unexpected(skips.error());
  }
  // An in key that is present but empty is refused, while an absent one becomes the empty range
  // below.
  if (keys.in && keys.in->empty()) {
    return Unexpected(KeyRefusal(study.path.string(), keys, "in",
                                 "must name a range of the verse index, not be empty"));
  }
  WorkbenchQuestion question;
  question.text = study.text;
  question.range = keys.in.value_or("");
  question.words = std::move(*words);
  question.min_skip = skips->first;
  question.max_skip = skips->second;
  question.fold_finals = keys.fold_finals.value_or(false);
  // Example: a pair file without both opens with both directions on; a count file with both =
  // false keeps them off.
  question.both_directions = keys.kind == "pair" || keys.both.value_or(false);
  if (keys.kind == "pair") {
    // Both words at the same skips, as the pair study reads them.
    question.min_other_skip = question.min_skip;
    question.max_other_skip = question.max_skip;
  } else if (keys.kind == "cluster") {
    // Without also_skips, the other words' skips are the key word's, as quorel-study cluster
    // takes them without --also-min and --also-max.
    Expected<Skips> others = CheckedSkips(study, "also_skips", keys.also_skips.value_or(*skips));
    if (!others) {
      return Unexpected(others.error());
    }
    question.min_other_skip = others->first;
    question.max_other_skip = others->second;
  }
  return question;
}

}  // namespace quorel
