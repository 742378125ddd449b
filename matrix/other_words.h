// SPDX-License-Identifier: GPL-3.0-or-later
// The other words of a matrix: their finds lying wholly on the shown cells, both directions,
// and how many (start, skip) pairs put a word of their length there. Inside the matrix library
// only.
#pragma once

#include <vector>

#include "matrix/matrix.h"
#include "matrix/matrix_layout.h"
#include "matrix/matrix_text.h"

namespace quorel {

// Fills in each word's finds and fitting starts; words shorter than 2 letters get neither.
void FindOtherWords(const MatrixText& text, const Layout& layout, std::vector<MarkedWord>& words);

}  // namespace quorel
