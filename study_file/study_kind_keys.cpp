// SPDX-License-Identifier: GPL-3.0-or-later
#include "study_file/study_kind_keys.h"

#include <initializer_list>
#include <map>

namespace quorel {
namespace {

Unexpected<std::string> Refusal(const StudyFile& study, const std::string& key,
                                const std::string& why) {
  // The message names the study's own path and the line its key was read from.
  return Unexpected(KeyRefusal(study.path.string(), study.keys, key, why));
}

// 1 gives "1 word" and 2 gives "2 words".
std::string WordCount(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " word" : " words");
}

}  // namespace

Expected<void> RefuseUnusedKeys(const StudyFile& study) {
  // Each kind's unused keys, in the order in which they are looked for.
  static const std::map<std::string, std::vector<const char*>> unused = {
      {"count", {"list", "also_skips", "top"}},
      {"pair", {"list", "both", "also_skips", "top"}},
      {"cluster", {"list", "control_data"}},
      {"pairs", {"words", "skips", "both", "fold_finals", "control_kind", "also_skips", "top"}},
  };
  // A kind not in the table, such as "foo", passes with nothing refused.
  const auto kind = unused.find(study.keys.kind);
  if (kind == unused.end()) {
    return {};
  }
  // The order of the list decides which key is named when several are given. In a pair study that
  // gives both `list` and `top`, `list` is refused.
  for (const char* key : kind->second) {
    // A key is present if it has a line, so a key written in the file is refused even when its
    // value is the default.
    if (study.keys.lines.count(key) != 0) {
      return Refusal(study, key, "has no use in a " + study.keys.kind + " study");
    }
  }
  return {};
}

Expected<std::vector<std::string>> WordsOfStudy(const StudyFile& study, std::size_t count) {
  if (!study.keys.words) {
    return Refusal(study, "words",
                   "is missing: a " + study.keys.kind + " study needs " + WordCount(count));
  }
  // Too many and too few are refused alike. With count 2, ["a", "b", "c"] gives "must hold 2 words
  // for a pair study".
  if (study.keys.words->size() != count) {
    return Refusal(study, "words",
                   "must hold " + WordCount(count) + " for a " + study.keys.kind + " study");
  }
  return *study.keys.words;
}

Expected<std::vector<std::string>> ClusterWordsOfStudy(const StudyFile& study) {
  // A single word is refused just like a missing key. The first word is the key word.
  if (!study.keys.words || study.keys.words->size() < 2) {
    return Refusal(
        study, "words",
        "must hold the key word and at least one other word for a " + study.keys.kind + " study");
  }
  return *study.keys.words;
}

Expected<std::pair<std::int64_t, std::int64_t>> SkipsOfStudy(const StudyFile& study) {
  if (!study.keys.skips) {
    return Refusal(study, "skips", "is missing: a " + study.keys.kind + " study needs [MIN, MAX]");
  }
  // MIN and MAX are returned as read, with no check of their order or range.
  return *study.keys.skips;
}

}  // namespace quorel
