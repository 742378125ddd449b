// SPDX-License-Identifier: GPL-3.0-or-later
// What quorel-matrix was asked to show, as typed, turned into the engine's request, and the
// find checked against the text: each fault said in one sentence.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "matrix/matrix.h"
#include "matrix/matrix_text.h"
#include "support/expected.h"

namespace quorel {

struct TypedMatrixFind {
  std::int32_t skip = 0;
  std::int32_t position = 0;
  std::string word;
  std::optional<std::int32_t> width;
  std::optional<std::int32_t> split;
  std::int32_t rows = kDefaultMarginRows;
  std::vector<std::string> also;
};

// The request for `typed`, or what is wrong with it.
Expected<MatrixRequest> MakeMatrixRequest(const TypedMatrixFind& typed);

// Why the matrix of `request` cannot be drawn from `text`, if it cannot. `usage` tells whether
// the command line was at fault (a position beyond the text, a find outside the range searched)
// rather than the text (the letters there spell something else).
struct FindRefusal {
  std::string sentence;
  bool usage = false;
};
std::optional<FindRefusal> CheckFind(const MatrixText& text, const MatrixRequest& request,
                                     const std::string& typed_word, const std::string& range_name);

}  // namespace quorel
