// SPDX-License-Identifier: GPL-3.0-or-later
// The words of a word list that stand in a matrix, against a brute-force reading of the shown
// cells, and the reading of word lists as aspell writes them.
#include "matrix/dictionary_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "matrix_fixtures.h"
#include "random_text.h"
#include "study/study_texts.h"
#include "text/utf.h"

namespace quorel {
namespace {

using test::Letter;

TEST(DictionaryWords, AreTheListsWordsOnShownCellsLongestFirst) {
  std::u16string letters = test::RandomText(900, 4, 3);
  const std::u16string planted{Letter(5), Letter(6), Letter(7), Letter(8)};
  const std::u16string outside{Letter(5), Letter(6), Letter(7), Letter(9)};
  // One word inside the matrix at skip 2 (the middle columns of rows of 30 around position 450),
  // the other only far above it.
  for (std::size_t j = 0; j < planted.size(); ++j) {
    letters[449 + 2 * j] = planted[j];
    letters[29 + 2 * j] = outside[j];
  }
  const MatrixText text(letters);
  MatrixRequest request;
  request.word = {Letter(5), Letter(6)};
  request.find = {2, 450, 2};
  request.row_width = 30;
  request.margin_rows = 3;
  request.max_columns = 12;  // rows wider than the columns shown
  const Matrix matrix = BuildMatrix(text, request);

  std::vector<std::u16string> list{planted, outside};
  for (int a = 0; a < 4; ++a) {
    for (int b = 0; b < 4; ++b) {
      list.push_back({Letter(a), Letter(b), Letter((a + b) % 4)});
    }
  }
  const std::vector<MarkedWord> found = DictionaryWordsIn(text, matrix, list);
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found.front().word, planted);
  for (std::size_t k = 1; k < found.size(); ++k) {
    EXPECT_GE(found[k - 1].word.size(), found[k].word.size());
  }
  bool some_word_has_more = false;
  for (const std::u16string& word : list) {
    const test::Inside inside = test::BruteForce(matrix, text.Folded(), word);
    std::vector<MatrixFind> expected = inside.finds;
    const std::int64_t fitting = inside.fitting;
    const auto at = std::find_if(found.begin(), found.end(),
                                 [&](const MarkedWord& marked) { return marked.word == word; });
    SCOPED_TRACE(Utf16ToUtf8(word));
    if (expected.empty()) {
      EXPECT_EQ(at, found.end());
      continue;
    }
    ASSERT_NE(at, found.end());
    // The first finds are kept, the rest only counted: the memory is bounded by what is shown.
    EXPECT_EQ(at->Count(), static_cast<std::int64_t>(expected.size()));
    some_word_has_more = some_word_has_more || expected.size() > kListedFinds;
    expected.resize(std::min(expected.size(), kListedFinds));
    EXPECT_EQ(at->finds, expected);
    EXPECT_EQ(at->fitting_starts, fitting);
    EXPECT_DOUBLE_EQ(at->chance, text.ChanceOfWord(word));
  }
  EXPECT_TRUE(std::none_of(found.begin(), found.end(),
                           [&](const MarkedWord& marked) { return marked.word == outside; }));
  EXPECT_TRUE(some_word_has_more) << "no word with more finds than are kept";
}

TEST(DictionaryWords, ListsAreReadAsAspellWritesThem) {
  // "שלום שלומות" as `aspell expand` writes a root and its forms, a word with a geresh, a short
  // word, a repeat and a blank line.
  const std::string list =
      "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9E\xD7\x95\xD7\xAA\r\n"
      "\xD7\x92\xD7\xB3\xD7\x99\xD7\xA0\xD7\xA1\n\xD7\x90\xD7\x91\n\n"
      "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D\n";
  const std::vector<std::u16string> words = PrepareWordList(list, 4);
  ASSERT_EQ(words.size(), 2U);
  EXPECT_EQ(words[0], u"\u05E9\u05DC\u05D5\u05DE");  // final mem read as mem
  EXPECT_EQ(words[1], u"\u05E9\u05DC\u05D5\u05DE\u05D5\u05EA");
  EXPECT_EQ(PrepareWordList(list, 2).size(), 3U);
  // A byte-order mark begins the list, not its first word.
  const std::vector<std::u16string> marked =
      PrepareWordList("\xEF\xBB\xBF\xD7\x92\xD7\x99\xD7\xA0\xD7\xA1\r\n", 4);
  EXPECT_EQ(marked, std::vector<std::u16string>{u"\u05D2\u05D9\u05E0\u05E1"});
}

}  // namespace
}  // namespace quorel
