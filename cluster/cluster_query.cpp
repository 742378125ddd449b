// SPDX-License-Identifier: GPL-3.0-or-later
#include "cluster/cluster_query.h"

#include <algorithm>

namespace quorel {

StudySkips OtherWordSkips(const StudySkips& key_skips, std::optional<std::int32_t> min,
                          std::optional<std::int32_t> max) {
  StudySkips skips;
  // Example: key skips 2..50 with nothing given give 2..50; a given min of 80 with no max gives
  // 80..80, because the max is raised to at least the min. A given max is not clamped.
  skips.min = min.value_or(key_skips.min);
  skips.max = max.value_or(std::max(key_skips.max, skips.min));
  skips.both = true;
  return skips;
}

ClusterAnswer AnswerClusterQuery(std::u16string_view letters, const ClusterStudyWords& query,
                                 std::size_t top, std::stop_token stop) {
  ClusterAnswer answer;
  // All finds are collected once, and both the empty-find checks and the search use them.
  const ClusterWords words = query.In(letters);
  answer.key_finds = static_cast<std::int64_t>(words.key_finds.size());
  answer.key_without_find = words.key_finds.empty();
  for (std::size_t k = 0; k < words.others.size(); ++k) {
    if (words.others[k].finds.empty()) {
      answer.others_without_find.push_back(k);
    }
  }
  // A word without a find ends the answer before any search, with clusters left empty and
  // key_finds still set.
  if (answer.key_without_find || !answer.others_without_find.empty()) {
    answer.verdict = ClusterVerdict::kWordWithoutFind;
    return answer;
  }
  answer.clusters = BestClusters(words, top, stop);
  // A stop keeps the clusters found so far; with no stop and no cluster, no key find produced one.
  if (stop.stop_requested()) {
    answer.verdict = ClusterVerdict::kStopped;
  } else if (answer.clusters.empty()) {
    answer.verdict = ClusterVerdict::kOnlyOwnFinds;
  }
  return answer;
}

}  // namespace quorel
