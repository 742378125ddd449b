// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix/dictionary_words.h"

#include <algorithm>
#include <map>

#include "text/hebrew_letters.h"
#include "text/utf.h"

namespace quorel {
namespace {

// Which shown cell, if any, holds a searched position.
class ShownCells {
 public:
  // Keeps a reference to the matrix, so the matrix must outlive this object.
  explicit ShownCells(const Matrix& matrix) : matrix_(matrix) {}

  // Shown means inside the searched range and inside the shown rows and columns. A position before
  // the origin gives a negative offset.
  bool Shows(std::int64_t position) const {
    if (!matrix_.searched.Holds(position)) {
      return false;
    }
    const std::int64_t offset = position - matrix_.origin;
    const std::int64_t width = matrix_.row_width;
    // C++ division truncates toward zero, so a negative offset that is not a whole number of rows
    // takes one row less. For example, width 10 and offset -3 give row -1 and column 7, which is
    // never shown.
    std::int64_t row = offset / width;
    if (offset % width != 0 && offset < 0) {
      --row;
    }
    const std::int64_t column = offset - row * width;
    // Rows count from 0 at the origin. Columns are checked against the shown span, not against the
    // whole row.
    return row >= 0 && row < matrix_.row_count && column >= matrix_.first_column &&
           column < matrix_.first_column + matrix_.column_count;
  }

 private:
  const Matrix& matrix_;
};

// Which pairs of letters begin some word: most pairs of cells end there, at no cost.
class FirstPairs {
 public:
  // Only words of two or more letters mark a pair. A one-letter word could never be reached by the
  // pair loop anyway.
  explicit FirstPairs(const std::vector<std::u16string>& words) {
    for (const std::u16string& word : words) {
      if (word.size() >= 2) {
        begins_[Index(word[0], word[1])] = true;
      }
    }
  }
  // Every letter passed here and to the constructor must lie within the kHebrewLetterCount letters
  // from kAlef, or the index falls outside the table.
  bool Begins(char16_t first, char16_t second) const { return begins_[Index(first, second)]; }

 private:
  // Row-major index into a square table: first letter kAlef + 1 and second letter kAlef + 2 give
  // kHebrewLetterCount + 2.
  static std::size_t Index(char16_t first, char16_t second) {
    return static_cast<std::size_t>(first - kAlef) * kHebrewLetterCount +
           static_cast<std::size_t>(second - kAlef);
  }
  // One flag for each ordered pair of letters, all false until a word sets its own pair.
  std::vector<bool> begins_ = std::vector<bool>(kHebrewLetterCount * kHebrewLetterCount);
};

// Whether some word of the sorted list starts with `prefix`.
bool SomeWordStartsWith(const std::vector<std::u16string>& sorted, const std::u16string& prefix) {
  // In ascending order, every word that starts with `prefix` sorts at or right after `prefix`
  // itself. Checking only the first word not less than it is therefore enough.
  const auto at = std::lower_bound(sorted.begin(), sorted.end(), prefix);
  return at != sorted.end() && at->compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

std::vector<std::u16string> PrepareWordList(std::string_view list, std::int32_t min_letters) {
  std::vector<std::u16string> words;
  const std::u16string text = Utf8ToUtf16(WithoutByteOrderMark(list));
  std::size_t at = 0;
  while (at < text.size()) {
    // Consecutive separators give empty tokens, which the length test below drops.
    const std::size_t end = text.find_first_of(u" \t\r\n", at);
    const std::u16string_view token =
        std::u16string_view(text).substr(at, end == std::u16string::npos ? end : end - at);
    // Steps past the separator, or to the end when none is left.
    at = end == std::u16string::npos ? text.size() : end + 1;
    // The minimum is at least 2, so a min_letters of 0 or 1 acts as 2. Hebrew letters are single
    // UTF-16 units, so size counts letters.
    if (static_cast<std::int32_t>(token.size()) < std::max(min_letters, 2) ||
        !std::all_of(token.begin(), token.end(), [](char16_t c) { return IsHebrewLetter(c); })) {
      continue;
    }
    words.push_back(PrepareMatrixWord(token));
  }
  std::sort(words.begin(), words.end());
  // Two tokens can fold to the same word; only one copy is kept.
  words.erase(std::unique(words.begin(), words.end()), words.end());
  return words;
}

std::vector<MarkedWord> DictionaryWordsIn(const MatrixText& text, const Matrix& matrix,
                                          const std::vector<std::u16string>& words) {
  // A sorted copy, because the prefix search and binary_search need ascending order whatever order
  // `words` comes in.
  std::vector<std::u16string> sorted(words);
  std::sort(sorted.begin(), sorted.end());
  const ShownCells shown(matrix);
  const FirstPairs pairs(sorted);
  const std::u16string_view folded = text.Folded();
  // Turns a 1-based text position into an index of the folded text.
  const auto letter = [folded](std::int64_t position) {
    return folded[static_cast<std::size_t>(position - 1)];
  };
  // Each word's first finds and the count of the rest: a short word can stand on millions of
  // pairs of cells in a large matrix.
  std::map<std::u16string, MarkedWord> found;
  std::vector<std::int64_t> cells;
  for (const MatrixCell& cell : matrix.cells) {
    if (shown.Shows(cell.position)) {
      cells.push_back(cell.position);
    }
  }
  // Every find has a first and a second letter on shown cells: each ordered pair of cells gives
  // a start and a skip, followed while the letters read so far begin some word.
  std::u16string read;
  // Quadratic in the shown cells: 1260 cells give about 1.6 million ordered pairs. The first-pair
  // test drops most of them before any reading.
  for (const std::int64_t first : cells) {
    for (const std::int64_t second : cells) {
      if (second == first || !pairs.Begins(letter(first), letter(second))) {
        continue;
      }
      // A second cell before the first gives a negative skip, so each unordered pair is read once
      // in each direction.
      const std::int64_t skip = second - first;
      read.assign(1, letter(first));
      // The comma operator appends the cell's letter before the prefix test. Reading stops at the
      // first unshown position or once `read` begins no word. For example, with first at 10 and
      // second at 15, "ab" and then "abc" at 20 are read; a letter at 25 that extends no word ends
      // the loop.
      for (std::int64_t position = second;
           shown.Shows(position) && (read += letter(position), SomeWordStartsWith(sorted, read));
           position += skip) {
        // A word that begins a longer word is recorded and reading goes on, so both can be found
        // from one start.
        if (std::binary_search(sorted.begin(), sorted.end(), read)) {
          // The find starts at `first`, and its length is the letters read so far.
          found[read].KeepFind({static_cast<std::int32_t>(skip), static_cast<std::int32_t>(first),
                                static_cast<std::int32_t>(read.size())});
        }
      }
    }
  }
  std::vector<std::int32_t> lengths;
  for (const auto& [word, kept] : found) {
    lengths.push_back(static_cast<std::int32_t>(word.size()));
  }
  // Every found word has at least two letters, so FittingStarts holds its length and at() finds
  // it.
  const std::map<std::int32_t, std::int64_t> fitting = FittingStarts(matrix, lengths);
  std::vector<MarkedWord> marked;
  for (auto& [word, kept] : found) {
    kept.word = word;
    kept.fitting_starts = fitting.at(static_cast<std::int32_t>(word.size()));
    kept.chance = text.ChanceOfWord(word);
    marked.push_back(std::move(kept));
  }
  // Stable, so words of equal length keep the map's ascending order.
  std::stable_sort(marked.begin(), marked.end(), [](const MarkedWord& a, const MarkedWord& b) {
    return a.word.size() > b.word.size();
  });
  return marked;
}

double ExpectedListFinds(const MatrixText& text, const Matrix& matrix,
                         const std::vector<std::u16string>& words) {
  std::vector<std::int32_t> lengths;
  for (const std::u16string& word : words) {
    lengths.push_back(static_cast<std::int32_t>(word.size()));
  }
  const std::map<std::int32_t, std::int64_t> fitting = FittingStarts(matrix, lengths);
  double expected = 0;
  for (const std::u16string& word : words) {
    // FittingStarts drops lengths below 2, so such words have no entry and are skipped.
    if (word.size() >= 2) {
      expected += static_cast<double>(fitting.at(static_cast<std::int32_t>(word.size()))) *
                  text.ChanceOfWord(word);
    }
  }
  return expected;
}

DictionaryMatrix BuildDictionaryMatrix(const MatrixText& text, MatrixRequest request,
                                       const std::vector<std::u16string>& words) {
  DictionaryMatrix marked;
  // The first build only supplies the shown cells on which the list's words are sought. Its layout
  // does not depend on other_words, so the second build shows the same cells.
  marked.found = DictionaryWordsIn(text, BuildMatrix(text, request), words);
  for (const MarkedWord& word : marked.found) {
    // Words already in the request keep their marks; found words fill only the marks left, longest
    // first.
    if (request.other_words.size() >= kMaxOtherWords) {
      break;
    }
    request.other_words.push_back(word.word);
  }
  marked.matrix = BuildMatrix(text, request);
  // Computed on the final matrix, the one returned.
  marked.list_expected = ExpectedListFinds(text, marked.matrix, words);
  return marked;
}

}  // namespace quorel
