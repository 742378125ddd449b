// SPDX-License-Identifier: GPL-3.0-or-later
// What quorel-matrix shows beyond one find and the words typed: the cluster of the find with the
// other words (--cluster), and the words of a word list that stand in the matrix (--dictionary).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "matrix/matrix.h"
#include "matrix/matrix_text.h"
#include "support/expected.h"

namespace quorel {

struct MatrixWordOptions {
  bool cluster = false;
  std::int32_t also_min = 1;
  std::int32_t also_max = 1000;
  std::string dictionary;  // a word list file, or empty
  std::int32_t min_letters = 4;
};

struct ShownMatrix {
  Matrix matrix;
  std::string appendix;  // the dictionary words' lines for the plain text, or empty
  std::string summary;   // what the list's words come to, under the picture's legend, or empty
};

// The matrix of `request` (its find checked), turned into the find's cluster's and with the word
// list's words marked as the options ask. Fails with one sentence: `usage` tells whether the
// options or files were at fault (else the text holds no cluster).
struct MatrixWordFailure {
  std::string sentence;
  bool usage = false;
};
Expected<ShownMatrix, MatrixWordFailure> BuildShownMatrix(const MatrixText& text,
                                                          MatrixRequest request,
                                                          const MatrixWordOptions& options);

}  // namespace quorel
