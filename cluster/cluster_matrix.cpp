// SPDX-License-Identifier: GPL-3.0-or-later
#include "cluster/cluster_matrix.h"

namespace quorel {

MatrixRequest ClusterMatrixRequest(const Cluster& cluster, const std::u16string& key,
                                   const std::vector<std::u16string>& others) {
  MatrixRequest request;
  request.word = key;
  // The key find is marked by the cluster's key skip and start, with the key's letter count as its
  // length.
  request.find = {cluster.key.skip, cluster.key.start, static_cast<std::int32_t>(key.size())};
  request.other_words = others;
  // The matrix box is the cluster's own box in rows of the cluster's width, so the matrix covers
  // exactly the area the search ranked.
  request.box = MatrixBox{cluster.width, cluster.box.first_row, cluster.box.last_row,
                          cluster.box.first_column, cluster.box.last_column};
  return request;
}

std::vector<MarkedWord> ClusterFigures(const MatrixText& text, const Cluster& cluster,
                                       const std::u16string& key,
                                       const std::vector<std::u16string>& others) {
  // The key is placed ahead of the other words in the list of words to count; the returned figures
  // then leave out the first word entry of the matrix.
  std::vector<std::u16string> words{key};
  words.insert(words.end(), others.begin(), others.end());
  Matrix matrix = BuildMatrix(text, ClusterMatrixRequest(cluster, key, words));
  return {matrix.words.begin() + 1, matrix.words.end()};
}

}  // namespace quorel
