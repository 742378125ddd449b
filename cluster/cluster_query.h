// SPDX-License-Identifier: GPL-3.0-or-later
// A cluster search asked of a text, answered in one place for the matrix window, the workbench
// and `quorel-study cluster`: the key word and the other words with their skips in; the best
// clusters, the words that have no find and the verdict out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string_view>
#include <vector>

#include "cluster/cluster_search.h"
#include "cluster/cluster_study.h"
#include "study/study_skips.h"

namespace quorel {

// The other words' skips: those given, else the key's smallest and at least the key's largest;
// the other words are always read both ways.
StudySkips OtherWordSkips(const StudySkips& key_skips, std::optional<std::int32_t> min = {},
                          std::optional<std::int32_t> max = {});

enum class ClusterVerdict {
  kClusters,         // the best clusters, best first
  kWordWithoutFind,  // the key or another word has no find at its skips: no cluster
  kOnlyOwnFinds,     // every key find's companions would be its own letters: no cluster
  kStopped,          // stopped early: the best of the key finds looked at so far
};

struct ClusterAnswer {
  ClusterVerdict verdict = ClusterVerdict::kClusters;
  std::vector<Cluster> clusters;
  bool key_without_find = false;
  std::vector<std::size_t> others_without_find;  // places in the query's other words
  std::int64_t key_finds = 0;                    // the key finds the best were chosen from
};

// The best `top` clusters of `query` in `letters`; a stop requested through `stop` ends the
// search early with the best so far.
ClusterAnswer AnswerClusterQuery(std::u16string_view letters, const ClusterStudyWords& query,
                                 std::size_t top, std::stop_token stop = {});

}  // namespace quorel
