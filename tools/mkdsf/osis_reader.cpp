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

constexpr std::size_t kReadPiece = std::size_t{1} << 16;

// Expat's attributes are name/value pairs ending in a null name. A missing attribute gives an
// empty view, so a verse without osisID is dropped and an rdg without type is not a qere.
std::string_view Attribute(const char** attributes, std::string_view name) {
  for (const char** at = attributes; *at != nullptr; at += 2) {
    if (name == at[0]) {
      return at[1];
    }
  }
  return {};
}

// "Gen.1.1" into its book id, chapter and verse.
std::optional<Verse> VerseOfOsisId(std::string_view osis_id) {
  // For "Gen.1.1" the dots fall at 3 and 5, giving "Gen", "1" and "1". Atoi reads only leading
  // digits, so a non-numeric part gives 0 and is refused.
  const std::size_t first_dot = osis_id.find('.');
  const std::size_t second_dot = osis_id.find('.', first_dot + 1);
  if (first_dot == std::string_view::npos || second_dot == std::string_view::npos) {
    return std::nullopt;
  }
  const std::optional<OsisBook> book = BookOfOsisId(osis_id.substr(0, first_dot));
  const std::string chapter(osis_id.substr(first_dot + 1, second_dot - first_dot - 1));
  const std::string verse(osis_id.substr(second_dot + 1));
  const int chapter_number = std::atoi(chapter.c_str());
  const int verse_number = std::atoi(verse.c_str());
  if (!book || chapter_number < 1 || verse_number < 1) {
    return std::nullopt;
  }
  return Verse{std::string(book->name), chapter_number, verse_number, 0};
}

struct ParserFree {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// expat names elements "namespace-uri|local" with a separator; only the local name matters.
std::string_view LocalName(const char* name) {
  // With the '|' separator given to XML_ParserCreateNS, "URI|verse" becomes "verse"; a name
  // without a namespace has no bar and stays whole.
  const std::string_view full(name);
  const std::size_t bar = full.rfind('|');
  return bar == std::string_view::npos ? full : full.substr(bar + 1);
}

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

Expected<void> OsisReader::ReadFile(const std::string& file) {
  errno = 0;
  std::unique_ptr<std::FILE, FileCloser> stream(std::fopen(file.c_str(), "rb"));
  if (!stream) {
    return Unexpected("Could not read " + file + ": " + std::strerror(errno));
  }
  std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreateNS("UTF-8", '|'));
  XML_SetUserData(parser.get(), this);
  XML_SetElementHandler(parser.get(), OnStart, OnEnd);
  XML_SetCharacterDataHandler(parser.get(), OnCharacters);
  std::vector<char> buffer(kReadPiece);
  bool done = false;
  while (!done) {
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), stream.get());
    if (std::ferror(stream.get()) != 0) {
      return Unexpected("Could not read " + file + ": " + std::strerror(errno));
    }
    // Because ferror was checked, a short read means end of file. A file whose size is a multiple
    // of 65536 ends with an empty final XML_Parse call.
    done = got < buffer.size();
    if (XML_Parse(parser.get(), buffer.data(), static_cast<int>(got), done ? 1 : 0) ==
        XML_STATUS_ERROR) {
      return Unexpected("Could not read " + file + ": it is not well-formed XML (line " +
                        std::to_string(XML_GetCurrentLineNumber(parser.get())) + ": " +
                        XML_ErrorString(XML_GetErrorCode(parser.get())) + ")");
    }
  }
  // Keeps a word still pending at the end of the file; after the last file, nothing else would.
  CommitWord();
  return {};
}

void OsisReader::StartElement(std::string_view name, const char** attributes) {
  if (name == "verse") {
    StartVerse(Attribute(attributes, "osisID"));
  } else if (name == "note") {
    // Each note starts fresh, so only its first qere replaces the word; a second qere in the same
    // note adds to it.
    ++note_depth_;
    qere_replaced_ = false;
  } else if (name == "rdg" && note_depth_ > 0) {
    in_qere_ = Attribute(attributes, "type") == "x-qere";
    // word_ still holds the word before the note, because a <w> inside a note never commits.
    if (in_qere_ && options_.qere && !qere_replaced_) {
      word_.clear();  // the ketiv gives way to its qere, even an empty one
      qere_replaced_ = true;
    }
  } else if (name == "w") {
    // Only a top-level <w> ends the pending word; words inside a note or nested in a word add to
    // it.
    if (note_depth_ == 0 && word_depth_ == 0) {
      CommitWord();
    }
    ++word_depth_;
  }
}

void OsisReader::EndElement(std::string_view name) {
  if (name == "note") {
    note_depth_ = std::max(0, note_depth_ - 1);
  } else if (name == "rdg") {
    in_qere_ = false;
  } else if (name == "w") {
    word_depth_ = std::max(0, word_depth_ - 1);
  } else if (name == "verse") {
    CommitWord();
    keep_verse_ = false;  // words between verses belong to none
  }
}

void OsisReader::Characters(std::string_view text) {
  // Expat may split one text run over several calls, and each piece appends to word_. Text outside
  // a word, or in a verse not kept, is dropped.
  if (word_depth_ == 0 || !keep_verse_) {
    return;
  }
  // A qere, read in place of its ketiv, joins the word it replaced.
  if (note_depth_ == 0 || (in_qere_ && options_.qere)) {
    AddLetters(text, word_);
  }
}

void OsisReader::StartVerse(std::string_view osis_id) {
  CommitWord();
  verse_ = VerseOfOsisId(osis_id);
  // Compared by long name, as SelectBooks gives them; an unreadable osisID also leaves keep_verse_
  // false.
  keep_verse_ = verse_.has_value() &&
                (options_.books.empty() || std::find(options_.books.begin(), options_.books.end(),
                                                     verse_->book) != options_.books.end());
  if (!keep_verse_) {
    verse_.reset();
  }
}

void OsisReader::CommitWord() {
  if (word_.empty()) {
    return;
  }
  // Only a verse's first word finds verse_ set, so a verse without letters never enters verses_.
  // Positions are 1-based: with 10 letters kept, the next verse starts at 11.
  if (verse_) {
    // The verse starts at its first letter, whichever word brings it.
    verse_->first_position = static_cast<std::int32_t>(letters_.size() + 1);
    // A book read in two separate runs gets two entries.
    if (books_.empty() || books_.back().name != verse_->book) {
      books_.push_back({verse_->book, 0, 0});
    }
    ++books_.back().verses;
    verses_.push_back(*verse_);
    verse_.reset();
  }
  // books_ is not empty here: letters reach word_ only while keep_verse_ holds, and that verse's
  // first word has pushed a book.
  books_.back().letters += word_.size();
  letters_ += word_;
  word_.clear();
}

void OsisReader::AddLetters(std::string_view text, std::string& to) {
  // Each unit that IsHebrewLetter accepts becomes one byte, so word_.size() counts letters.
  for (const char16_t c : Utf8ToUtf16(text)) {
    if (IsHebrewLetter(c)) {
      to.push_back(LetterByte(c));
    }
  }
}

}  // namespace quorel::mkdsf
