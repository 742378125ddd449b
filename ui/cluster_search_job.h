// SPDX-License-Identifier: GPL-3.0-or-later
// The matrix window's search for the best matrix as a job for a worker thread: the query in, the
// best clusters (or why there are none) and what a control study of them needs out.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <stop_token>
#include <vector>

#include "cluster/cluster_search.h"
#include "cluster/cluster_study.h"
#include "ui/cluster_panel.h"

namespace quorel {

struct MatrixData;

// What a search leaves: the best clusters, or why there are none.
struct ClusterOutcome {
  std::vector<Cluster> clusters;
  QString failure;  // empty when the search ran
  bool stopped = false;
  std::int64_t key_finds = 0;  // the key finds the best were chosen from
  // What a control study repeats: the words at their skips, in the text searched.
  ClusterStudyWords words;
  std::shared_ptr<const MatrixData> data;
};

// "±2..1000".
QString SkipsText(const StudySkips& skips);

// Searches the best clusters of `query` with the key at `key_skips` and the other words at the
// same skips both ways, as quorel-study cluster does; reads the data file when `query` has no
// data yet. A stop requested through `stop` keeps the best of the key finds looked at so far.
ClusterOutcome SearchClusters(const ClusterQuery& query, StudySkips key_skips,
                              std::stop_token stop);

}  // namespace quorel
