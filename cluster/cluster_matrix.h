// SPDX-License-Identifier: GPL-3.0-or-later
// A cluster as a matrix: exactly its box, the key find marked, and every word's finds in the box
// counted against the number that chance would put there (the matrix legend's figures, see
// matrix/matrix.h: the (start, skip) pairs, both directions, that fit the box, times the product
// of the word's letter shares), with R = log10(1 / expected).
#pragma once

#include <string>
#include <vector>

#include "cluster/cluster_search.h"
#include "matrix/matrix.h"

namespace quorel {

// The matrix request that shows `cluster`'s box with its key find (of `key`, folded) and
// `others` (folded) marked.
MatrixRequest ClusterMatrixRequest(const Cluster& cluster, const std::u16string& key,
                                   const std::vector<std::u16string>& others);

// Every word's count in the cluster's matrix, the key word's first (all its finds in the box,
// the key find among them), then the other words'.
std::vector<MarkedWord> ClusterFigures(const MatrixText& text, const Cluster& cluster,
                                       const std::u16string& key,
                                       const std::vector<std::u16string>& others);

}  // namespace quorel
