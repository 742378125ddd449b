// SPDX-License-Identifier: GPL-3.0-or-later
#include "difference_sides.h"

#include <algorithm>

namespace quorel {
namespace {

// Takes the side's letters from the 1-based position. For a gap (length 0) the verse comes from
// the letter before it: position 5 with length 0 looks up letter 4, while position 1 gives letter
// 0 and no verse.
DifferenceSide SideOf(const AlignedText& text, std::int64_t position, std::int64_t length) {
  DifferenceSide side;
  side.position = position;
  // The 1-based position becomes a 0-based offset. A gap at the end of the text stands one past
  // its last letter, so the offset equals the size, which substr accepts and answers with no
  // letters.
  side.letters = std::u16string(text.letters.substr(static_cast<std::size_t>(position - 1),
                                                    static_cast<std::size_t>(length)));
  side.indexed = text.index != nullptr;
  // A gap at the very start of the text has no letter before it, so no verse.
  const std::int64_t letter = length > 0 ? position : position - 1;
  if (side.indexed && letter >= 1) {
    side.verse = text.index->VerseAt(static_cast<std::int32_t>(letter));
  }
  return side;
}

}  // namespace

DifferenceSides SidesOf(const Difference& difference, const AlignedText& a, const AlignedText& b) {
  return DifferenceSides{SideOf(a, difference.a_position, difference.a_length),
                         SideOf(b, difference.b_position, difference.b_length)};
}

void DifferenceTotals::Add(const Difference& difference) {
  // Letters that stand against each other count as changed and the rest fall to one side: a_length
  // 3 with b_length 1 adds 1 changed, 2 only in A and 0 only in B.
  const std::int64_t paired = std::min(difference.a_length, difference.b_length);
  changed += paired;
  only_in_a += difference.a_length - paired;
  only_in_b += difference.b_length - paired;
}

std::vector<BookTotals> TotalsByBook(const std::vector<Difference>& differences,
                                     const AlignedText& a, const AlignedText& b) {
  std::vector<BookTotals> books;
  // Keeps the index k so that each book can list its differences by their place in `differences`.
  for (std::size_t k = 0; k < differences.size(); ++k) {
    const Difference& difference = differences[k];
    const DifferenceSides sides = SidesOf(difference, a, b);
    const Verse* verse = sides.a.verse != nullptr ? sides.a.verse : sides.b.verse;
    // When neither side has a verse, the book is the empty string, so every such difference
    // gathers under one unnamed book.
    const std::string book = verse != nullptr ? verse->book : std::string();
    // A linear search keeps the books in the order they first appear, and a book met again after
    // another one joins its earlier entry.
    auto it = std::find_if(books.begin(), books.end(),
                           [&](const BookTotals& totals) { return totals.book == book; });
    if (it == books.end()) {
      it = books.insert(books.end(), BookTotals{book, {}, {}});
    }
    it->totals.Add(difference);
    it->differences.push_back(k);
  }
  return books;
}

}  // namespace quorel
