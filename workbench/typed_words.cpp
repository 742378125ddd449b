// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/typed_words.h"

#include <QStringList>

#include "import/hebrew_text.h"
#include "import/michigan_claremont.h"
#include "search/target_word.h"
#include "text/utf.h"
#include "text/word.h"

namespace quorel {
namespace {

constexpr char32_t kMaqaf = U'\u05BE';

bool SeparatesWords(char32_t c) {
  return c == U' ' || c == U'\t' || c == U',' || c == kMaqaf;
}

// Points, accents and the marks between Hebrew letters (U+0591..U+05C7) that are no letters.
bool IsHebrewMark(char32_t c) {
  return c >= U'\u0591' && c <= U'\u05C7';
}

// The letters of one character of a transliterated word: its consonant, a Hebrew letter as it
// stands, or nothing for a vowel, accent or other sign of the transliteration.
std::u32string TransliteratedLetters(char32_t c) {
  if (c >= U'a' && c <= U'z') {
    c = c - U'a' + U'A';
  }
  if (const char32_t letter = mkdsf::McLetter(c); letter != 0) {
    return std::u32string(1, letter);
  }
  return std::u32string(mkdsf::LettersOf(c));
}

// The letters of one character of a Hebrew word: the letter, nothing for a point or accent, or
// the character itself, so that PrepareWord names it when it refuses the word.
std::u32string HebrewLetters(char32_t c) {
  if (const std::u32string_view letters = mkdsf::LettersOf(c); !letters.empty()) {
    return std::u32string(letters);
  }
  return IsHebrewMark(c) ? std::u32string() : std::u32string(1, c);
}

QString RefusalOf(const std::u16string& word, const WordRefusal& refusal) {
  const QString shown = word.empty()
                            ? QStringLiteral("The word box")
                            : QStringLiteral("\u2068%1\u2069").arg(QString::fromStdU16String(word));
  if (refusal.fault == WordFault::kTooShort) {
    return QStringLiteral("%1: a word needs at least 2 Hebrew letters.").arg(shown);
  }
  return QStringLiteral(
             "%1: %2 is not a Hebrew letter, nor a letter of the Michigan-Claremont "
             "transliteration.")
      .arg(shown, QString::fromStdString(CodePointName(refusal.culprit)));
}

}  // namespace

bool IsTransliteration(const QString& typed) {
  for (const QChar c : typed) {
    const char16_t u = c.unicode();
    if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u')' || u == u'(' ||
        u == u'+' || u == u'$' || u == u'&') {
      return true;
    }
  }
  return false;
}

TypedWords ReadTypedWords(const QString& typed) {
  TypedWords words;
  const bool transliterated = IsTransliteration(typed);
  std::u32string word;
  const auto end_word = [&] {
    if (!word.empty()) {
      words.hebrew.push_back(Utf8ToUtf16(Utf32ToUtf8(word)));
      word.clear();
    }
  };
  for (const char32_t c : typed.toStdU32String()) {
    if (SeparatesWords(c) || (transliterated && c == U'-')) {
      end_word();
    } else {
      word += transliterated ? TransliteratedLetters(c) : HebrewLetters(c);
    }
  }
  end_word();
  if (words.hebrew.empty()) {
    words.refusal = RefusalOf({}, WordRefusal{WordFault::kTooShort});
    return words;
  }
  for (const std::u16string& hebrew : words.hebrew) {
    PreparedWord prepared = PrepareWord(hebrew);
    if (!prepared) {
      words.refusal = RefusalOf(hebrew, prepared.error());
      words.prepared.clear();
      return words;
    }
    words.prepared.push_back(std::move(*prepared));
  }
  return words;
}

}  // namespace quorel
