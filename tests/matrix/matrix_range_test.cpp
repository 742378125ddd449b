// SPDX-License-Identifier: GPL-3.0-or-later
// A matrix that searches only a range of its text (a book, a run of verses): the other words and
// the list's words are those lying wholly inside the range, their chances come from the range's
// letters, and the picture still shows the letters around it.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "matrix/dictionary_words.h"
#include "matrix/matrix.h"
#include "matrix/matrix_plain_text.h"
#include "matrix_fixtures.h"
#include "text/hebrew_letters.h"

namespace quorel {
namespace {

using test::BruteForce;
using test::Inside;

// א ב ג ד and final mem: many finds at every skip, across rows and columns.
const std::u16string kAlphabet = u"\u05D0\u05D1\u05D2\u05D3\u05DD";
const std::u16string kWord = u"\u05D0\u05D1\u05D2";
const MatrixFind kFind{21, 200, 3};

std::u16string Letters() {
  std::u16string letters = test::MakeText(700, kAlphabet, 11);
  test::Plant(letters, kWord, kFind.skip, kFind.position);
  return letters;
}

MatrixRequest Request(std::int32_t width, std::vector<std::u16string> others) {
  MatrixRequest request;
  request.word = kWord;
  request.find = kFind;
  request.row_width = width;
  request.margin_rows = 4;
  request.max_columns = 30;
  request.other_words = std::move(others);
  return request;
}

// The product of the word's letter shares among the letters of `range`, counted here.
double ChanceIn(std::u16string_view folded, TextRange range, std::u16string_view word) {
  double chance = 1;
  for (const char16_t letter : word) {
    std::int64_t count = 0;
    for (std::int64_t position = range.first; position <= range.last; ++position) {
      count += folded[static_cast<std::size_t>(position - 1)] == letter ? 1 : 0;
    }
    chance *= static_cast<double>(count) / static_cast<double>(range.Length());
  }
  return chance;
}

TEST(MatrixInRange, OtherWordsAndTheirChancesComeFromTheRangeAlone) {
  const std::u16string letters = Letters();
  const std::u16string folded = FoldFinals(letters);
  const std::vector<std::u16string> others = {u"\u05D1\u05D0", u"\u05D2\u05DE\u05D3",
                                              u"\u05D0\u05D0\u05D1\u05D2"};
  // Ranges that cut through the shown cells above, below and on both sides of the find.
  const std::array<TextRange, 4> ranges = {TextRange{150, 700}, TextRange{1, 260},
                                           TextRange{180, 250}, TextRange{1, 700}};
  std::int64_t left_out = 0;
  for (const TextRange range : ranges) {
    const MatrixText text(letters, range);
    for (const std::int32_t width : {0, 11, 40, 90}) {
      SCOPED_TRACE("range " + std::to_string(range.first) + ".." + std::to_string(range.last) +
                   ", width " + std::to_string(width));
      const Matrix matrix = BuildMatrix(text, Request(width, others));
      ASSERT_EQ(matrix.words.size(), 4u);
      for (std::size_t k = 1; k < matrix.words.size(); ++k) {
        const MarkedWord& word = matrix.words[k];
        const Inside expected = BruteForce(matrix, folded, others[k - 1], range);
        EXPECT_EQ(word.Count(), static_cast<std::int64_t>(expected.finds.size())) << k;
        EXPECT_EQ(word.fitting_starts, expected.fitting) << k;
        const std::size_t listed = std::min(expected.finds.size(), kListedFinds);
        EXPECT_EQ(word.finds,
                  std::vector<MatrixFind>(expected.finds.begin(), expected.finds.begin() + listed))
            << k;
        EXPECT_DOUBLE_EQ(word.chance, ChanceIn(folded, range, others[k - 1])) << k;
        left_out += BruteForce(matrix, folded, others[k - 1]).fitting - expected.fitting;
      }
      // Every shown cell inside the text still shows its letter, searched or not.
      for (const MatrixCell& cell : matrix.cells) {
        if (cell.position != 0) {
          EXPECT_EQ(cell.letter, letters[static_cast<std::size_t>(cell.position - 1)]);
        }
      }
    }
  }
  EXPECT_GT(left_out, 0) << "the ranges should leave some shown cells unsearched";
}

// A range as short as the other word: the word that fills it, read either way, is marked once
// in each direction, in rows shown whole and in rows wider than the columns shown.
TEST(MatrixInRange, AWordAsLongAsTheRangeIsMarked) {
  const std::u16string letters = Letters();
  const std::u16string folded = FoldFinals(letters);
  const TextRange ranges[] = {{200, 201}, {201, 203}, {221, 224}, {240, 245}};
  for (const TextRange range : ranges) {
    const std::u16string filling(folded.substr(static_cast<std::size_t>(range.first - 1),
                                               static_cast<std::size_t>(range.Length())));
    const std::u16string backwards(filling.rbegin(), filling.rend());
    const MatrixText text(letters, range);
    for (const std::int32_t width : {0, 11, 40}) {
      SCOPED_TRACE("range " + std::to_string(range.first) + ".." + std::to_string(range.last) +
                   ", width " + std::to_string(width));
      const Matrix matrix = BuildMatrix(text, Request(width, {filling, backwards}));
      ASSERT_EQ(matrix.words.size(), 3u);
      for (std::size_t k = 1; k < 3; ++k) {
        const Inside expected = BruteForce(matrix, folded, matrix.words[k].word, range);
        ASSERT_FALSE(expected.finds.empty()) << k;
        EXPECT_EQ(matrix.words[k].Count(), static_cast<std::int64_t>(expected.finds.size())) << k;
        EXPECT_EQ(matrix.words[k].fitting_starts, expected.fitting) << k;
      }
    }
  }
}

TEST(MatrixInRange, TheListsWordsAreThoseWhollyInsideTheRange) {
  const std::u16string letters = Letters();
  const std::u16string folded = FoldFinals(letters);
  const TextRange range{190, 700};
  const std::vector<std::u16string> list = {u"\u05D0\u05D1\u05D2\u05D3", u"\u05D3\u05D3\u05D0",
                                            u"\u05D2\u05D1\u05D0", u"\u05DE\u05DE\u05D3"};
  const DictionaryMatrix marked =
      BuildDictionaryMatrix(MatrixText(letters, range), Request(40, {}), list);
  for (const std::u16string& word : list) {
    const Inside expected = BruteForce(marked.matrix, folded, word, range);
    const auto found = std::find_if(marked.found.begin(), marked.found.end(),
                                    [&](const MarkedWord& m) { return m.word == word; });
    if (expected.finds.empty()) {
      EXPECT_EQ(found, marked.found.end());
      continue;
    }
    ASSERT_NE(found, marked.found.end());
    EXPECT_EQ(found->Count(), static_cast<std::int64_t>(expected.finds.size()));
    EXPECT_EQ(found->fitting_starts, expected.fitting);
  }
}

TEST(MatrixInRange, TheSummarySaysWhereWordsWereCountedOnlyWhenARangeWasGiven) {
  const std::u16string letters = Letters();
  const std::string ranged =
      MatrixSummary(BuildMatrix(MatrixText(letters, {150, 650}), Request(0, {u"\u05D0\u05D1"})));
  EXPECT_NE(ranged.find("; words counted at positions 150 to 650 only"), std::string::npos)
      << ranged;
  const std::string whole =
      MatrixSummary(BuildMatrix(MatrixText(letters), Request(0, {u"\u05D0\u05D1"})));
  EXPECT_EQ(whole.find("words counted"), std::string::npos) << whole;
}

}  // namespace
}  // namespace quorel
