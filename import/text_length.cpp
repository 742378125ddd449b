// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_length.h"

#include <cstddef>

#include "text/letter_text.h"

namespace quorel::mkdsf {

LengthVerdict FitToTextLength(std::string& letters, bool truncate) {
  constexpr auto kLength = static_cast<std::size_t>(TEXT_LENGTH);
  // Tested before the short case, so a text with no letters is refused as empty rather than passed
  // as short.
  if (letters.empty()) {
    return LengthVerdict::kEmpty;
  }
  if (letters.size() < kLength) {
    return LengthVerdict::kShort;
  }
  if (letters.size() == kLength) {
    return LengthVerdict::kComplete;
  }
  // Without truncate, a longer text is kept whole and only judged.
  if (!truncate) {
    return LengthVerdict::kLong;
  }
  letters.resize(kLength);
  return LengthVerdict::kTruncated;
}

std::string LongTextNote(std::size_t found) {
  return "note: " + std::to_string(found) + " letters: the window reads only a text of at most " +
         std::to_string(TEXT_LENGTH) +
         " letters; quorel-search, quorel-matrix and quorel-study read any length with --data";
}

std::string FitLongText(std::string& letters, bool truncate) {
  constexpr auto kLength = static_cast<std::size_t>(TEXT_LENGTH);
  // Counted before any resize, so the note on a cut text gives the number of letters found, not
  // the TEXT_LENGTH kept.
  const std::string found = std::to_string(letters.size());
  // Unlike FitToTextLength, an empty or short text gets no note here.
  if (letters.size() <= kLength) {
    return "";
  }
  if (truncate) {
    letters.resize(kLength);
    return found + " letters; only the first " + std::to_string(TEXT_LENGTH) + " are written";
  }
  return LongTextNote(letters.size());
}

}  // namespace quorel::mkdsf
