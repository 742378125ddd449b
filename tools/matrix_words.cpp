// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/matrix_words.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

#include "cluster/cluster_matrix.h"
#include "matrix/dictionary_words.h"
#include "matrix/matrix_plain_text.h"

namespace quorel {
namespace {

// A word list larger than this is surely not one.
constexpr std::uintmax_t kMaxWordListBytes = std::uintmax_t{1} << 30;

Expected<MatrixRequest, MatrixWordFailure> ClusterRequest(const MatrixText& text,
                                                          const MatrixRequest& request,
                                                          const MatrixWordOptions& options) {
  if (request.other_words.empty()) {
    return Unexpected(MatrixWordFailure{"--cluster needs at least one --also word", true});
  }
  if (options.also_min > options.also_max) {
    return Unexpected(MatrixWordFailure{"--also-min must not be above --also-max", true});
  }
  const ClusterWords words =
      CollectOtherWords(text.Folded(), request.find.length, request.other_words,
                        {options.also_min, options.also_max, true});
  const std::optional<Cluster> cluster = ClusterOfKey(
      words, {request.find.position, request.find.skip}, std::numeric_limits<std::int64_t>::max());
  if (!cluster) {
    return Unexpected(MatrixWordFailure{"no cluster: an --also word has no find at skips \u00B1" +
                                            std::to_string(options.also_min) + ".." +
                                            std::to_string(options.also_max) +
                                            " other than the find itself",
                                        false});
  }
  return ClusterMatrixRequest(*cluster, request.word, request.other_words);
}

}  // namespace

Expected<std::vector<std::u16string>> ReadWordList(const std::string& file,
                                                   std::int32_t min_letters) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (error || !std::filesystem::is_regular_file(status)) {
    return Unexpected("the word list " + file + " is not a readable file" +
                      (error ? ": " + error.message() : std::string()));
  }
  if (std::filesystem::file_size(file, error) > kMaxWordListBytes || error) {
    return Unexpected("the word list " + file + " is larger than 1 GiB");
  }
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) {
    return Unexpected("could not read the word list " + file);
  }
  std::vector<std::u16string> words = PrepareWordList(bytes, min_letters);
  if (words.empty()) {
    return Unexpected("the word list " + file + " holds no word of " + std::to_string(min_letters) +
                      " or more Hebrew letters");
  }
  return words;
}

Expected<ShownMatrix, MatrixWordFailure> BuildShownMatrix(const MatrixText& text,
                                                          MatrixRequest request,
                                                          const MatrixWordOptions& options) {
  if (options.cluster) {
    Expected<MatrixRequest, MatrixWordFailure> cluster = ClusterRequest(text, request, options);
    if (!cluster) {
      return Unexpected(cluster.error());
    }
    request = std::move(*cluster);
  }
  ShownMatrix shown{BuildMatrix(text, request), {}};
  if (options.dictionary.empty()) {
    return shown;
  }
  const Expected<std::vector<std::u16string>> list =
      ReadWordList(options.dictionary, options.min_letters);
  if (!list) {
    return Unexpected(MatrixWordFailure{list.error(), true});
  }
  const std::vector<MarkedWord> found = DictionaryWordsIn(text, shown.matrix, *list);
  // The longest words get marks of their own, as many as the marks left allow.
  for (const MarkedWord& word : found) {
    if (request.other_words.size() >= kMaxOtherWords) {
      break;
    }
    request.other_words.push_back(word.word);
  }
  shown.matrix = BuildMatrix(text, request);
  shown.appendix = DictionaryPlainText(found, ExpectedListFinds(text, shown.matrix, *list));
  return shown;
}

}  // namespace quorel
