// SPDX-License-Identifier: GPL-3.0-or-later
// Where in a text to look: a range of its verses, named as the verse index names them, and the
// run of letter positions that range covers.
//
// A range is written as
//   a book                 Genesis
//   a run of books         Genesis-Deuteronomy
//   a chapter              Isaiah 53
//   a run of chapters      Isaiah 52-53
//   a verse                Exodus 20:2
//   a run of verses        Exodus 20:1-17, Genesis 1:1-2:3
// with the book names of the index (matched without regard to ASCII case). A range covers its
// verses' letters: from the first letter of its first verse to the letter before the verse that
// follows its last verse (or the text's last letter).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "support/expected.h"
#include "text/verse_index.h"

namespace quorel {

// Positions first..last of a text, 1-based and both included.
struct TextRange {
  std::int64_t first = 1;
  std::int64_t last = 0;

  std::int64_t Length() const { return last - first + 1; }
  bool Holds(std::int64_t position) const { return first <= position && position <= last; }
  friend bool operator==(const TextRange&, const TextRange&) = default;
};

// The letters at `range` of `letters`, the letters of positions 1, 2, ...
inline std::u16string_view LettersIn(std::u16string_view letters, TextRange range) {
  return letters.substr(static_cast<std::size_t>(range.first - 1),
                        static_cast<std::size_t>(range.Length()));
}

// Every letter of a text of `file_length` letters.
constexpr TextRange WholeText(std::int64_t file_length) {
  return TextRange{1, file_length};
}

// The letters that `range` covers in a text of `file_length` letters whose verses `index`
// names. A range that is written wrongly, or that the index does not hold, is refused in one
// sentence; a book the index does not hold is refused naming the books it does hold.
Expected<TextRange> FindTextRange(const VerseIndex& index, std::int64_t file_length,
                                  std::string_view range);

}  // namespace quorel
