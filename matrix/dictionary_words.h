// SPDX-License-Identifier: GPL-3.0-or-later
// The words of a word list that stand in a matrix: at any skip at which every letter falls on a
// shown cell inside the text, in both directions. A matrix of random letters holds many such
// words too; each word's count comes with the number that chance would put there (the legend's
// figure: the fitting (start, skip) pairs of its length times the product of its letter shares).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "matrix/matrix.h"
#include "matrix/matrix_text.h"

namespace quorel {

inline constexpr std::int32_t kDefaultDictionaryLetters = 4;

// The words of a list (UTF-8; words apart by line ends, blanks or tabs, as `aspell expand`
// writes them), each as a matrix searches it (final forms read as regular letters), of at least
// `min_letters` letters, each once, sorted. Tokens with anything but Hebrew letters are left out.
std::vector<std::u16string> PrepareWordList(std::string_view list, std::int32_t min_letters);

// The list's words (as PrepareWordList gives them) with at least one find lying wholly on the
// matrix's shown cells, each with its first kListedFinds such finds and the count of the others
// (as a matrix's other words), longest words first, then in the list's order.
std::vector<MarkedWord> DictionaryWordsIn(const MatrixText& text, const Matrix& matrix,
                                          const std::vector<std::u16string>& words);

// The finds of the list's words that chance would put on the matrix's shown cells: the sum of
// every word's expected number.
double ExpectedListFinds(const MatrixText& text, const Matrix& matrix,
                         const std::vector<std::u16string>& words);

// A matrix with the words of a list marked.
struct DictionaryMatrix {
  Matrix matrix;
  std::vector<MarkedWord> found;  // every word of the list in the matrix, longest first
  double list_expected = 0;       // ExpectedListFinds of the whole list
};

// The matrix of `request` with the list's words that stand in it marked beside its own other
// words: the longest first, as many as the marks left allow (kMaxOtherWords in all); `found`
// holds them all.
DictionaryMatrix BuildDictionaryMatrix(const MatrixText& text, MatrixRequest request,
                                       const std::vector<std::u16string>& words);

}  // namespace quorel
