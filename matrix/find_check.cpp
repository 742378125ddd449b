// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix/find_check.h"

#include "text/utf.h"

namespace quorel {
namespace {

// The phrase that places a find in each refusal sentence.
std::string Where(const MatrixFind& find) {
  return "at skip " + std::to_string(find.skip) + " from position " + std::to_string(find.position);
}

}  // namespace

std::optional<FindRefusal> CheckFind(const MatrixText& text, const MatrixRequest& request,
                                     const std::string& typed_word, const std::string& range_name) {
  const MatrixFind& find = request.find;
  // Only the upper bound is checked here. A start below 1 is refused in the loop at its first
  // letter.
  if (find.position > text.Length()) {
    return FindRefusal{"position " + std::to_string(find.position) + " lies beyond the text's " +
                           std::to_string(text.Length()) + " letters",
                       true};
  }
  std::u16string there;
  for (std::int32_t j = 0; j < find.length; ++j) {
    const std::int64_t position = find.LetterPosition(j);
    // A letter outside the text is refused with `usage` false, unlike a start beyond the text or a
    // letter outside the searched range.
    if (position < 1 || position > text.Length()) {
      return FindRefusal{"\"" + typed_word + "\" " + Where(find) + " would need position " +
                         std::to_string(position) + ", outside the text's " +
                         std::to_string(text.Length()) + " letters"};
    }
    if (!text.Searched().Holds(position)) {
      return FindRefusal{"\"" + typed_word + "\" " + Where(find) + " has its letter at position " +
                             std::to_string(position) + " outside " + range_name + " (positions " +
                             std::to_string(text.Searched().first) + " to " +
                             std::to_string(text.Searched().last) + ")",
                         true};
    }
    // The letters are collected so that a misspelling can show what the text holds there.
    there += text.At(static_cast<std::int32_t>(position));
  }
  // SpellsAt also refuses a skip of 0 and a length that differs from the word's.
  if (SpellsAt(text, request.word, find)) {
    return std::nullopt;
  }
  return FindRefusal{"\"" + typed_word + "\" is not spelled out " + Where(find) +
                     ": the letters there are \"" + Utf16ToUtf8(there) + "\""};
}

}  // namespace quorel
