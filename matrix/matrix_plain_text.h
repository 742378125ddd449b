// SPDX-License-Identifier: GPL-3.0-or-later
// The words that describe a matrix, shared by the picture's legend and the plain-text matrix,
// and the plain-text matrix itself: for terminals, scripts and tests. All UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "matrix/matrix.h"

namespace quorel {

// A searched word as it is written: its last letter in its final form where it has one.
std::string WordAsWritten(std::u16string_view word);
// "skip 7, position 10000".
std::string FindSummary(const MatrixFind& find);
// "rows of 7 letters, rows 1 to 24, columns 1 to 7 of 7; row 1 starts at position 9937", and
// "; words counted at positions 1 to 78064 only" when only a range was searched.
std::string MatrixSummary(const Matrix& matrix);
// "3 in the matrix, 1.87 expected by chance".
std::string CountSummary(const MarkedWord& word);
// How the expected number was found, in one sentence.
std::string ExpectedExplanation(const MarkedWord& word);

// The matrix as text: a heading, one line per row with its number and its cells in reading
// order (the row's first letter first, as a right-to-left layout puts it at the right), each
// cell as three characters: "[x]" a letter of the find, "(x)" a letter of another word's find
// only, " x " any other letter, three blanks outside the text. Then the legend: the find, and
// every other word with its count, the number expected, and its first kListedFinds finds
// ("and N more" after them), as the picture's legend has them.
std::string MatrixPlainText(const Matrix& matrix);

// What the words of a word list in a matrix come to, in one sentence: how many words and finds,
// and how many finds of the list's words chance alone would put there (`list_expected`).
std::string DictionarySummary(const std::vector<MarkedWord>& words, double list_expected);

// The words of a word list that stand in a matrix, longest first, each with its count against
// the number expected by chance, and how many finds of the list's words chance alone would put
// there (`list_expected`): random letters hold such words too. DictionarySummary heads it.
std::string DictionaryPlainText(const std::vector<MarkedWord>& words, double list_expected);

}  // namespace quorel
