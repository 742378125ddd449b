// SPDX-License-Identifier: GPL-3.0-or-later
// The word box's text as words: Hebrew with or without its points and accents, or the
// Michigan-Claremont transliteration (TWRH for תורה), several words apart by blanks or commas,
// the key word first. Each word is then prepared by the one rule every program uses (text/word.h).
#pragma once

#include <QString>
#include <string>
#include <vector>

namespace quorel {

struct TypedWords {
  // The words as Hebrew letters, points and accents dropped and transliteration read, in the
  // order typed; what PrepareWord is given.
  std::vector<std::u16string> hebrew;
  // The prepared words (final forms read as their regular letters), when every word was taken.
  std::vector<std::u16string> prepared;
  // Why a word was refused, in one sentence; empty when every word was taken.
  QString refusal;
};

// What `typed` comes to. No words at all is refused like a word with no letters.
TypedWords ReadTypedWords(const QString& typed);

// Whether `typed` is read as Michigan-Claremont: it holds a Latin letter or one of the
// transliteration's signs for alef, ayin, tet, shin and sin.
bool IsTransliteration(const QString& typed);

}  // namespace quorel
