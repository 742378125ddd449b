// SPDX-License-Identifier: GPL-3.0-or-later
#include "osis_reader.h"

#include <expat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "osis_books.h"
#include "text/data_file_bytes.h"
#include "text/hebrew_letters.h"
#include "text/utf.h"

namespace quorel::mkdsf {
namespace {

// 64 KiB per fread and XML_Parse call; this is also the step in which progress is reported.
constexpr std::size_t kReadPiece = std::size_t{1} << 16;

// The value of the attribute `name`; null when the element has none.
const char* AttributeOrNull(const char** attributes, std::string_view name) {
  // expat passes attributes as name/value pairs in one array that ends with a null name.
  for (const char** at = attributes; *at != nullptr; at += 2) {
    if (name == at[0]) {
      return at[1];
    }
  }
  return nullptr;
}

std::string_view Attribute(const char** attributes, std::string_view name) {
  const char* value = AttributeOrNull(attributes, name);
  // An absent attribute reads as empty, so a <rdg> without a type counts as no qere.
  return value != nullptr ? value : "";
}

struct ParserFree {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// expat names elements "namespace-uri|local" with a separator; only the local name matters.
std::string_view LocalName(const char* name) {
  // With the '|' separator set in ReadFile, a name in a namespace arrives as "uri|local". A name
  // without one has no bar and is kept whole.
  const std::string_view full(name);
  const std::size_t bar = full.rfind('|');
  return bar == std::string_view::npos ? full : full.substr(bar + 1);
}

// The user data is the OsisReader that ReadFile registers, so each callback forwards to that
// reader.
void XMLCALL OnStart(void* reader, const char* name, const char** attributes) {
  static_cast<OsisReader*>(reader)->StartElement(LocalName(name), attributes);
}
void XMLCALL OnEnd(void* reader, const char* name) {
  static_cast<OsisReader*>(reader)->EndElement(LocalName(name));
}
void XMLCALL OnCharacters(void* reader, const char* text, int length) {
  static_cast<OsisReader*>(reader)->Characters(
      std::string_view(text, static_cast<std::size_t>(length)));
}

}  // namespace

OsisReader::OsisReader(OsisOptions options) : options_(std::move(options)) {}
OsisReader::~OsisReader() = default;

// The parser is made anew for each file, but the reader's state (letters, verses, books,
// verse_places_) carries over between calls. file_ names this file in every fault sentence.
Expected<void> OsisReader::ReadFile(const std::string& file, ImportProgress* progress) {
  // Cleared so that strerror reports what fopen set, not an older error.
  errno = 0;
  std::unique_ptr<std::FILE, FileCloser> stream(std::fopen(file.c_str(), "rb"));
  if (!stream) {
    return Unexpected("Could not read " + file + ": " + std::strerror(errno));
  }
  std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreateNS("UTF-8", '|'));
  XML_SetUserData(parser.get(), this);
  XML_SetElementHandler(parser.get(), OnStart, OnEnd);
  XML_SetCharacterDataHandler(parser.get(), OnCharacters);
  file_ = file;
  std::vector<char> buffer(kReadPiece);
  bool done = false;
  while (!done) {
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), stream.get());
    if (std::ferror(stream.get()) != 0) {
      return Unexpected("Could not read " + file + ": " + std::strerror(errno));
    }
    // Progress learns of a piece before it is parsed; a stop request ends the read with the stop
    // sentence.
    if (progress != nullptr && !progress->Read(got)) {
      return Unexpected(ImportStoppedSentence());
    }
    // A short read means end of file, since read errors returned above. The final call (isFinal 1)
    // lets expat report elements left open.
    done = got < buffer.size();
    // parser_ is set only while XML_Parse runs, because Line() and Fail() are reached from the
    // callbacks.
    parser_ = parser.get();  // for the line of a fault the callbacks find
    const XML_Status status =
        XML_Parse(parser.get(), buffer.data(), static_cast<int>(got), done ? 1 : 0);
    parser_ = nullptr;
    // Fail stops the parser, which also makes the status an error, so the reader's own sentence is
    // checked first and wins over expat's.
    if (!failure_.empty()) {
      return Unexpected(failure_);
    }
    if (status == XML_STATUS_ERROR) {
      return Unexpected("Could not read " + file + ": it is not well-formed XML (line " +
                        std::to_string(XML_GetCurrentLineNumber(parser.get())) + ": " +
                        XML_ErrorString(XML_GetErrorCode(parser.get())) + ")");
    }
  }
  // Flushes a verse whose words were read but never closed by a </verse> or a following <verse>.
  EndVerse();
  return {};
}

void OsisReader::StartElement(std::string_view name, const char** attributes) {
  // After a failure the parser may still deliver events before it stops; they are ignored.
  if (!failure_.empty()) {
    return;
  }
  if (name == "verse") {
    StartVerse(AttributeOrNull(attributes, "osisID"));
  } else if (name == "note") {
    // Counts nested notes; the qere record is reset only when the outermost note opens.
    if (note_depth_++ == 0) {
      note_ = QereNote{};
    }
  } else if (name == "catchWord" && note_depth_ > 0) {
    in_catch_word_ = true;
    note_.has_catch_word = true;
  } else if (name == "rdg" && note_depth_ > 0) {
    // in_qere_ applies to one <rdg> at a time, while gives_qere stays set for the rest of the
    // note.
    in_qere_ = Attribute(attributes, "type") == "x-qere";
    note_.gives_qere = note_.gives_qere || in_qere_;
  } else if (name == "w") {
    ++word_depth_;
  }
}

void OsisReader::EndElement(std::string_view name) {
  if (!failure_.empty()) {
    return;
  }
  if (name == "note") {
    note_depth_ = std::max(0, note_depth_ - 1);
    // The qere replaces the ketiv only at the end of the outermost note, after all its readings
    // are gathered, and only in a kept verse with the qere option on.
    if (note_depth_ == 0 && note_.gives_qere && options_.qere && keep_verse_) {
      ReadQere();
    }
  } else if (name == "catchWord") {
    in_catch_word_ = false;
  } else if (name == "rdg") {
    in_qere_ = false;
  } else if (name == "w") {
    word_depth_ = std::max(0, word_depth_ - 1);
    // A word ends only when the outermost <w> closes, so the letters of nested <w> elements form
    // one word.
    if (word_depth_ == 0) {
      EndWord();
    }
  } else if (name == "verse") {
    EndVerse();
    keep_verse_ = false;  // words between verses belong to none
  }
}

void OsisReader::Characters(std::string_view text) {
  // Text outside a kept verse gives no letters, whether it is a word or a catch word.
  if (!keep_verse_ || !failure_.empty()) {
    return;
  }
  // Catch-word letters go only to the note for matching in ReadQere and never join the verse.
  if (in_catch_word_) {
    note_.catch_word.append(text);
    AddLetters(text, note_.catch_word_letters);
  } else if (word_depth_ > 0 && (note_depth_ == 0 || (in_qere_ && options_.qere))) {
    AddLetters(text, word_);
  }
}

void OsisReader::StartVerse(const char* osis_id) {
  // Ends the previous verse first, so a verse that was never closed is still stored before the
  // next begins.
  EndVerse();
  keep_verse_ = false;
  const Expected<Verse> verse =
      osis_id != nullptr ? VerseOfOsisId(osis_id)
                         : Expected<Verse>(Unexpected(std::string("a <verse> has no osisID")));
  if (!verse) {
    Fail(verse.error());
    return;
  }
  const std::string reference = VerseReference(*verse);
  const std::string place = file_ + " line " + Line();
  // Each reference is recorded with its "file line N", whether or not its book is kept. emplace
  // keeps the first entry, so a repeat fails and names the first place.
  if (const auto [given, first_time] = verse_places_.emplace(reference, place); !first_time) {
    Fail("the verse " + reference + " was given before, in " + given->second);
    return;
  }
  // An empty book list keeps every verse.
  keep_verse_ = options_.books.empty() || std::find(options_.books.begin(), options_.books.end(),
                                                    verse->book) != options_.books.end();
  if (keep_verse_) {
    verse_ = *verse;
  }
}

// A word ends: outside a note it is the verse's next word, in a qere the reading's next word.
void OsisReader::EndWord() {
  if (!word_.empty()) {
    (note_depth_ == 0 ? words_ : note_.qere_words).push_back(std::move(word_));
  }
  // The word was moved out above, and a moved-from string's contents are unspecified, so it is
  // cleared before the next word.
  word_.clear();
}

// The verse's words join the letters; the verse starts at its first letter, whichever word
// brings it, and a verse without letters is no verse of the index.
void OsisReader::EndVerse() {
  if (verse_ && !words_.empty()) {
    // 1-based: with 10 letters already stored, the verse starts at 11.
    verse_->first_position = static_cast<std::int32_t>(letters_.size() + 1);
    // A new book entry starts whenever the book changes, so a book that comes back after another
    // book gets a second entry.
    if (books_.empty() || books_.back().name != verse_->book) {
      books_.push_back({verse_->book, 0, 0});
    }
    ++books_.back().verses;
    verses_.push_back(*verse_);
    for (const std::string& word : words_) {
      books_.back().letters += word.size();
      letters_ += word;
    }
  }
  verse_.reset();
  words_.clear();
}

void OsisReader::ReadQere() {
  // Example: with words_ = ["AB", "CD", "EF"] and catch-word letters "CDEF", the loop gathers
  // "EF", then "CDEF", and stops with first = 1. resize(1) leaves "AB", and the qere words follow
  // it. A catch word of "DEF" would gather "CDEF" and fail. Without a catch word, the qere words
  // are appended and nothing is removed.
  if (note_.has_catch_word && !note_.catch_word_letters.empty()) {
    // The ketiv is the last words whose letters, run together, are the catch word's.
    std::string ketiv;
    std::size_t first = words_.size();
    while (first > 0 && ketiv.size() < note_.catch_word_letters.size()) {
      --first;
      ketiv.insert(0, words_[first]);
    }
    if (ketiv != note_.catch_word_letters) {
      Fail("the qere note's catch word \"" + note_.catch_word + "\" is not the word or words of " +
           VerseReference(*verse_) + " before it");
      return;
    }
    words_.resize(first);
  }
  for (std::string& word : note_.qere_words) {
    words_.push_back(std::move(word));
  }
}

void OsisReader::Fail(const std::string& fault) {
  failure_ = file_ + " line " + Line() + ": " + fault;
  // XML_FALSE makes the stop final; XML_Parse then returns to ReadFile, which reports failure_.
  XML_StopParser(parser_, XML_FALSE);
}

std::string OsisReader::Line() const {
  // Valid only while parser_ is set, that is, from inside XML_Parse.
  return std::to_string(XML_GetCurrentLineNumber(parser_));
}

void OsisReader::AddLetters(std::string_view text, std::string& to) {
  // The text is decoded to UTF-16 and only Hebrew letters are kept; points, cantillation marks and
  // blanks are dropped.
  for (const char16_t c : Utf8ToUtf16(text)) {
    if (IsHebrewLetter(c)) {
      to.push_back(LetterByte(c));
    }
  }
}

}  // namespace quorel::mkdsf
