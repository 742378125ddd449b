// SPDX-License-Identifier: GPL-3.0-or-later
// What a study file's keys must be for its kind: the keys a kind has no use for, its words and
// its skips. quorel-study run and the workbench's File > Open refuse a study file alike, in one
// sentence that names the key and its line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "study_file/study_file.h"
#include "support/expected.h"

namespace quorel {

// Refuses the first key given that the study's kind (count, pair, pairs or cluster) has no use
// for; a kind of another name has none refused here.
Expected<void> RefuseUnusedKeys(const StudyFile& study);

// The words, exactly `count` of them.
Expected<std::vector<std::string>> WordsOfStudy(const StudyFile& study, std::size_t count);
// A cluster's words: the key word, then at least one other.
Expected<std::vector<std::string>> ClusterWordsOfStudy(const StudyFile& study);
// The skips [MIN, MAX], as the file gives them; the text searched sets their limits.
Expected<std::pair<std::int64_t, std::int64_t>> SkipsOfStudy(const StudyFile& study);

}  // namespace quorel
