// SPDX-License-Identifier: GPL-3.0-or-later
// How a cluster study reads: the real text's best clusters as JSON (kept in the partial result)
// and as lines for people, with the p-value of the controls.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cluster/cluster_search.h"
#include "matrix/matrix.h"
#include "plot/study_plot.h"
#include "tools/study/partial_file.h"

namespace quorel {

// One cluster: its key find, width, box, area, companions (with their words) and every word's
// figures in its matrix.
nlohmann::json ClusterJson(const Cluster& cluster, const std::vector<std::string>& other_words,
                           const std::vector<MarkedWord>& figures);

// The study's result, for people or as one JSON object.
std::string ClusterReport(const StudyPart& partial, bool json);
// The study's result as a picture: the controls' best areas, the text's marked.
StudyPlot ClusterPlot(const StudyPart& partial);

}  // namespace quorel
