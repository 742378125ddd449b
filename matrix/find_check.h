// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a find can have its matrix: its letters inside the text and the range searched, and its
// word spelled out there. Each fault is one sentence, the same for every program and window.
#pragma once

#include <optional>
#include <string>

#include "matrix/matrix.h"
#include "matrix/matrix_text.h"

namespace quorel {

// Why the matrix of `request` cannot be drawn from `text`, if it cannot. `usage` tells whether
// the asker was at fault (a position beyond the text, a find outside the range searched) rather
// than the text (the letters there spell something else). `typed_word` is the word as the asker
// wrote it, `range_name` the name of the range searched.
struct FindRefusal {
  std::string sentence;
  bool usage = false;
};
std::optional<FindRefusal> CheckFind(const MatrixText& text, const MatrixRequest& request,
                                     const std::string& typed_word, const std::string& range_name);

}  // namespace quorel
