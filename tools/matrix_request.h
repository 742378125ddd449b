// SPDX-License-Identifier: GPL-3.0-or-later
// What quorel-matrix was asked to show, as typed, turned into the engine's request: each fault
// said in one sentence.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "matrix/find_check.h"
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

}  // namespace quorel
