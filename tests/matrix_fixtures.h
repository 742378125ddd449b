// SPDX-License-Identifier: GPL-3.0-or-later
// Made-up texts for matrix tests, and the other words' finds on a matrix's cells counted the
// slow, sure way: every start and every skip tried.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "matrix/matrix.h"
#include "text/text_range.h"

namespace quorel::test {

// `length` letters drawn from `alphabet` by a fixed linear congruential sequence.
inline std::u16string MakeText(std::size_t length, std::u16string_view alphabet,
                               std::uint32_t seed = 7) {
  std::u16string text;
  for (std::size_t k = 0; k < length; ++k) {
    seed = seed * 1664525u + 1013904223u;
    text += alphabet[(seed >> 16) % alphabet.size()];
  }
  return text;
}

inline void Plant(std::u16string& text, std::u16string_view word, std::int32_t skip,
                  std::int32_t position) {
  for (std::size_t j = 0; j < word.size(); ++j) {
    text[static_cast<std::size_t>(position - 1 + static_cast<std::int64_t>(j) * skip)] = word[j];
  }
}

struct Inside {
  std::vector<MatrixFind> finds;  // by skip, then position
  std::int64_t fitting = 0;       // (start, skip) pairs, both ways, with every letter inside
};

// The finds of `word` in `folded` (final forms read as regular letters) whose every letter lies on
// a shown cell of `matrix` at a position of `searched`, and how many (start, skip) pairs fit there.
inline Inside BruteForce(const Matrix& matrix, std::u16string_view folded, std::u16string_view word,
                         TextRange searched = {1, std::numeric_limits<std::int64_t>::max()}) {
  const auto n = static_cast<std::int64_t>(folded.size());
  std::vector<bool> inside_cells(static_cast<std::size_t>(n + 1));
  for (const MatrixCell& cell : matrix.cells) {
    inside_cells[static_cast<std::size_t>(cell.position)] =
        cell.position != 0 && searched.Holds(cell.position);
  }
  Inside inside;
  const auto length = static_cast<std::int32_t>(word.size());
  for (std::int64_t skip = -n; skip <= n; ++skip) {
    for (std::int64_t start = 1; skip != 0 && start <= n; ++start) {
      bool fits = true;
      bool spells = true;
      for (std::int32_t j = 0; j < length && fits; ++j) {
        const std::int64_t position = start + j * skip;
        fits = position >= 1 && position <= n && inside_cells[static_cast<std::size_t>(position)];
        spells = spells && fits && folded[static_cast<std::size_t>(position - 1)] == word[j];
      }
      inside.fitting += fits ? 1 : 0;
      if (fits && spells) {
        inside.finds.push_back(
            MatrixFind{static_cast<std::int32_t>(skip), static_cast<std::int32_t>(start), length});
      }
    }
  }
  return inside;
}

}  // namespace quorel::test
