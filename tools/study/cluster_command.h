// SPDX-License-Identifier: GPL-3.0-or-later
// quorel-study cluster: the most compact matrix of a key word and its companions, and how often
// control texts give one as compact.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cluster/cluster_search.h"
#include "tools/study/ready_study.h"
#include "tools/study/study_kind.h"
#include "tools/study/study_run.h"

namespace quorel {

void AddClusterCommand(CLI::App& app, std::vector<StudyCommand>& commands);

// A cluster study's words and skips as typed: KEY MIN MAX, --also, --also-min, --also-max
// (empty: as the key word's), --both and --top.
struct ClusterStudyTyped {
  std::string key;
  std::string min;
  std::string max;
  std::vector<std::string> also;
  std::string also_min;
  std::string also_max;
  bool both = false;
  std::int64_t top = static_cast<std::int64_t>(kDefaultClusterTop);
};

// The cluster study as `quorel-study cluster` runs it with `options`; throws StudyFailure.
ReadyStudy ReadyClusterStudy(const StudyOptions& options, const ClusterStudyTyped& typed);
// How a cluster study's result reads (its report and picture).
StudyKind ClusterStudyKind();

}  // namespace quorel
