// SPDX-License-Identifier: GPL-3.0-or-later
// A difference of two texts as a reader sees it: on each side its position, its letters and its
// verse; and the differences counted book by book.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "align/edit_script.h"
#include "text/verse_index.h"

namespace quorel {

// One of the two aligned texts: its letters and, when it has one, its verse index.
struct AlignedText {
  std::u16string_view letters;
  const VerseIndex* index = nullptr;
};

// One side of a difference.
struct DifferenceSide {
  std::int64_t position = 0;  // 1-based; for no letters, the letter after the gap
  std::u16string letters;     // empty when the other text added letters here
  // The verse of the side's first letter; for no letters, of the letter before the gap. Null
  // without an index, before its first verse, and for a gap at the very start of the text.
  const Verse* verse = nullptr;
  bool indexed = false;  // whether the side's text has a verse index
};

struct DifferenceSides {
  DifferenceSide a;
  DifferenceSide b;
};

DifferenceSides SidesOf(const Difference& difference, const AlignedText& a, const AlignedText& b);

// How many letters the differences take: letters of one text that stand against letters of the
// other (changed), and the rest of each side (only in A, only in B).
struct DifferenceTotals {
  std::int64_t only_in_a = 0;
  std::int64_t only_in_b = 0;
  std::int64_t changed = 0;

  void Add(const Difference& difference);
  friend bool operator==(const DifferenceTotals&, const DifferenceTotals&) = default;
};

struct BookTotals {
  std::string book;  // empty when neither text has a verse index there
  DifferenceTotals totals;
  std::vector<std::size_t> differences;  // the book's, as indexes into the differences, in order
};

// The totals book by book (and which differences each book holds), in the order the books first
// have a difference: a difference counts in the book of its A side's verse, or of its B side's
// where A has none.
std::vector<BookTotals> TotalsByBook(const std::vector<Difference>& differences,
                                     const AlignedText& a, const AlignedText& b);

}  // namespace quorel
