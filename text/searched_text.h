// SPDX-License-Identifier: GPL-3.0-or-later
// The text a run searches: the data file's letters, the positions searched (a range of its
// verses, or the whole text when no range is named) and the verse index beside it, each read
// once. Every program, the matrix window and the studies load their text here.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

#include "support/expected.h"
#include "text/text.h"
#include "text/text_range.h"
#include "text/verse_index.h"

namespace quorel {

// How many positions the text has.
enum class TextLength {
  kAny,     // the data file's own length, whatever that is (text/text.h)
  kWindow,  // the window's TEXT_LENGTH, blanks after the file's letters (text/letter_text.h)
};

// What a data file without a letter is.
enum class EmptyText {
  kLoaded,         // a text of no letters, as any other
  kRefused,        // refused by the loader: "The letter text could not be loaded: ... holds no
                   // letters."
  kRefusedByName,  // refused as "PATH holds no letters", as the studies say it
};

struct SearchedTextRules {
  TextLength length = TextLength::kAny;
  EmptyText empty = EmptyText::kLoaded;
};

struct SearchedText {
  // The letters; its verse index is text.Verses(), or why the one beside it was not used
  // text.VersesRefused().
  Text text;
  // The positions searched: the range named, or 1..text.Length() when none was.
  TextRange range;

  // The letters of `range` that the data file holds (none of the blanks after them).
  std::u16string_view Letters() const {
    return LettersIn(text.FileLetters(),
                     TextRange{range.first, std::min(range.last, text.FileLength())});
  }
  const VerseIndex* Verses() const { return text.Verses(); }
};

// Reads the data file `data_file` and the verse index beside it (text/verse_index.h), and finds
// the positions of `range` (text/text_range.h; empty: the whole text). A failure is one
// sentence: the loader's, or the range's. A missing verse index, or one that does not fit the
// text, is no failure unless a range is named; the text then has none (text.Verses() is null)
// and, for one that does not fit, says why in text.VersesRefused().
Expected<SearchedText> LoadSearchedText(const std::filesystem::path& data_file,
                                        std::string_view range, SearchedTextRules rules = {});

}  // namespace quorel
