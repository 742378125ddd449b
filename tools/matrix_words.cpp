// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/matrix_words.h"

#include <limits>

#include "cluster/cluster_matrix.h"
#include "matrix/dictionary_words.h"
#include "matrix/matrix_plain_text.h"
#include "matrix/word_list_file.h"

namespace quorel {
namespace {

Expected<MatrixRequest, MatrixWordFailure> ClusterRequest(const MatrixText& text,
                                                          const MatrixRequest& request,
                                                          const MatrixWordOptions& options) {
  // The cluster is built from the --also words, so without one there is nothing to cluster.
  if (request.other_words.empty()) {
    return Unexpected(MatrixWordFailure{"--cluster needs at least one --also word", true});
  }
  if (options.also_min > options.also_max) {
    return Unexpected(MatrixWordFailure{"--also-min must not be above --also-max", true});
  }
  // Finds of the other words are gathered from the folded letters, at skips from also_min to
  // also_max.
  const ClusterWords words =
      CollectOtherWords(text.Folded(), request.find.length, request.other_words,
                        {options.also_min, options.also_max, true});
  // The key is the requested find itself, by its position and skip.
  const std::optional<Cluster> cluster = ClusterOfKey(
      words, {request.find.position, request.find.skip}, std::numeric_limits<std::int64_t>::max());
  // No cluster is a fact of the text, not a usage fault, hence false.
  if (!cluster) {
    return Unexpected(MatrixWordFailure{"no cluster: an --also word has no find at skips \u00B1" +
                                            std::to_string(options.also_min) + ".." +
                                            std::to_string(options.also_max) +
                                            " other than the find itself",
                                        false});
  }
  // The cluster's own request, built from the find's and the other words, takes the place of the
  // one given.
  return ClusterMatrixRequest(*cluster, request.word, request.other_words);
}

}  // namespace

Expected<ShownMatrix, MatrixWordFailure> BuildShownMatrix(const MatrixText& text,
                                                          MatrixRequest request,
                                                          const MatrixWordOptions& options) {
  // The cluster is done first, so a word list's words are marked in the cluster's matrix.
  if (options.cluster) {
    Expected<MatrixRequest, MatrixWordFailure> cluster = ClusterRequest(text, request, options);
    if (!cluster) {
      return Unexpected(cluster.error());
    }
    request = std::move(*cluster);
  }
  if (options.dictionary.empty()) {
    // Without a word list, the appendix and the summary stay empty.
    return ShownMatrix{BuildMatrix(text, request), {}, {}};
  }
  const Expected<std::vector<std::u16string>> list =
      ReadWordList(options.dictionary, options.min_letters);
  // A word list that cannot be read counts as a fault of the options or files.
  if (!list) {
    return Unexpected(MatrixWordFailure{list.error(), true});
  }
  // The request is moved in here and not used again.
  DictionaryMatrix marked = BuildDictionaryMatrix(text, std::move(request), *list);
  return ShownMatrix{std::move(marked.matrix),
                     DictionaryPlainText(marked.found, marked.list_expected),
                     DictionarySummary(marked.found, marked.list_expected)};
}

}  // namespace quorel
