// SPDX-License-Identifier: GPL-3.0-or-later
// A word as a person typed it, brought to the letters that are searched (blanks gone, final forms
// read as their regular letters), or the reason it is refused. Every program and window prepares
// its words here and only words the reason in its own way.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "support/expected.h"

namespace quorel {

enum class WordFault { kTooShort, kNotALetter };

struct WordRefusal {
  WordFault fault = WordFault::kTooShort;
  char32_t culprit = 0;  // with kNotALetter, the first character that is not a letter

  friend bool operator==(const WordRefusal&, const WordRefusal&) = default;
};

// Where blanks may stand in a typed word.
enum class WordBlanks {
  // Blanks (U+0020 only) around the word are trimmed and the rest is measured before anything
  // else is tested; blanks inside it are then dropped. The first window's rule.
  kTrimThenMeasure,
  // Blanks and tabs are dropped wherever they stand, and the letters left are measured.
  kDropAnywhere,
};

struct WordRules {
  WordBlanks blanks = WordBlanks::kTrimThenMeasure;
  std::size_t shortest = 2;
};

using PreparedWord = Expected<std::u16string, WordRefusal>;

// The word `typed` comes to under `rules`, or why it is refused. Linear in the typed length.
PreparedWord PrepareWord(std::u16string_view typed, WordRules rules = {});

// `text` without its leading and trailing blanks (U+0020 only: tabs and no-break spaces are
// not blanks here).
std::u16string_view TrimBlanks(std::u16string_view text);

// The first character of `typed`, outer blanks aside, that is neither a blank nor a Hebrew letter
// (a pair of surrogates read as one character); 0 when there is none.
char32_t FirstNotALetter(std::u16string_view typed);

// "U+200F": a character named so that it shows even when it is invisible.
std::string CodePointName(char32_t c);

}  // namespace quorel
