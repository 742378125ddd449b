// SPDX-License-Identifier: GPL-3.0-or-later
// The number of letters a data file holds against the window's: the window reads TEXT_LENGTH
// positions and refuses a longer file, while the other programs read a text of any length.
#pragma once

#include <cstddef>
#include <string>

namespace quorel::mkdsf {

enum class LengthVerdict {
  kComplete,   // exactly TEXT_LENGTH letters
  kShort,      // fewer: the window leaves the positions past the last letter blank
  kEmpty,      // no letter at all: nothing worth writing
  kLong,       // more than the window can load, kept whole: no truncation was asked for
  kTruncated,  // more, cut down to the first TEXT_LENGTH letters as asked
};

// Judges the number of `letters`, cutting them to TEXT_LENGTH when there are more and
// `truncate` asks for it.
LengthVerdict FitToTextLength(std::string& letters, bool truncate);

// The note on a text of `found` letters, more than the window reads, written whole: a line for
// after the program's name.
std::string LongTextNote(std::size_t found);

// For a text that may be of any length (the OSIS books): cuts `letters` to TEXT_LENGTH when
// there are more and `truncate` asks for it. Gives the note on a text longer than the window
// reads, as a line for after the program's name, or empty.
std::string FitLongText(std::string& letters, bool truncate);

}  // namespace quorel::mkdsf
