// SPDX-License-Identifier: GPL-3.0-or-later
// The control study of a cluster search, for `quorel-study cluster --controls N` and the matrix
// window alike: the whole search (every key find, every width, every companion) repeated on each
// control text, its best area compared with the real text's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cluster/cluster_search.h"
#include "study/control_study.h"
#include "study/p_value.h"
#include "study/study_skips.h"

namespace quorel {

// The words of a cluster search and the skips at which each is searched.
struct ClusterStudyWords {
  std::u16string key;  // folded
  StudySkips key_skips;
  std::vector<std::u16string> others;  // folded
  StudySkips other_skips;

  ClusterWords In(std::u16string_view letters) const {
    return CollectClusterWords(letters, key, key_skips, others, other_skips);
  }
};

// What a control study measures on each control text: the best cluster's area, or none when no
// key find has a cluster there.
ControlMeasure ClusterControlMeasure(ClusterStudyWords words);

// The real text's value of a search that ran to its end: its best cluster's area, or none.
ControlValue ClusterStudyValue(const std::vector<Cluster>& best);

// The smaller the area, the more compact: controls at most as small count against the text.
inline constexpr Extreme kClusterExtreme = Extreme::kLess;

// What stands beside a best matrix until a cluster study of it has run to its end: picked as the
// best of many finds, it looks unlikely whatever the text.
inline constexpr char kNotYetTested[] = "Not yet tested against chance.";

// What the p-value of a cluster study is and what it does not mean, in two sentences.
inline constexpr char kClusterPMeaning[] =
    "p = (1 + controls whose best area is at most the text's) / (controls + 1). Each control "
    "repeats the whole search (every key find, every width, every companion), so p already pays "
    "for that search; it holds only for words chosen before looking at the text, and it is not "
    "the chance that the cluster is an accident.";

}  // namespace quorel
