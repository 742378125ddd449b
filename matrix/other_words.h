// SPDX-License-Identifier: GPL-3.0-or-later
// The other words of a matrix: their finds lying wholly on the shown cells, both directions,
// and how many (start, skip) pairs put a word of their length there. Inside the matrix library
// only.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "matrix/matrix.h"
#include "matrix/matrix_layout.h"
#include "matrix/matrix_text.h"

namespace quorel {

// Fills in each word's first finds (see MarkedWord), their count and its fitting starts, and
// calls `mark(k, find)` with every find of words[k]; words shorter than 2 letters get none.
void FindOtherWords(const MatrixText& text, const Layout& layout, std::vector<MarkedWord>& words,
                    const std::function<void(std::size_t, const MatrixFind&)>& mark);

}  // namespace quorel
