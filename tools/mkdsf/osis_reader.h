// SPDX-License-Identifier: GPL-3.0-or-later
// The letters and verses of OSIS XML files of the Hebrew Bible (the Open Scriptures Hebrew
// Bible's form), read as a stream with expat so that memory stays bounded by the letters kept.
//
// The letters are those of the words (<w>) as written, the ketiv: points, accents, the morpheme
// divider '/', maqaf and everything outside a word (<seg> marks such as sof pasuq and the
// paragraph marks, <note>s) are no letters. With the qere chosen, a word that a note gives a
// qere reading for (<rdg type="x-qere">) is read as that reading instead.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/expected.h"
#include "text/verse_index.h"

namespace quorel::mkdsf {

struct OsisOptions {
  bool qere = false;
  // The books to keep, by their index names; all when empty.
  std::vector<std::string> books;
};

// What one book gave.
struct BookCount {
  std::string name;
  std::size_t letters = 0;
  std::size_t verses = 0;
};

class OsisReader {
 public:
  explicit OsisReader(OsisOptions options);
  ~OsisReader();
  OsisReader(const OsisReader&) = delete;
  OsisReader& operator=(const OsisReader&) = delete;

  // Reads one whole file, piece by piece; a failure names the file and, for bad XML, the line.
  Expected<void> ReadFile(const std::string& file);

  // The data-file bytes of the letters, in the order read.
  std::string& Letters() { return letters_; }
  // Every verse that has letters, where its first letter stands.
  const std::vector<Verse>& Verses() const { return verses_; }
  // Letters and verses book by book, in the order read.
  const std::vector<BookCount>& Books() const { return books_; }

  // expat's callbacks.
  void StartElement(std::string_view name, const char** attributes);
  void EndElement(std::string_view name);
  void Characters(std::string_view text);

 private:
  void StartVerse(std::string_view osis_id);
  void CommitWord();
  void AddLetters(std::string_view text, std::string& to);

  OsisOptions options_;
  std::string letters_;
  std::vector<Verse> verses_;
  std::vector<BookCount> books_;
  std::optional<Verse> verse_;  // the verse being read, until its first letter
  bool keep_verse_ = false;     // the verse's book is one of those asked for
  int word_depth_ = 0;          // inside a <w>
  int note_depth_ = 0;          // inside a <note>
  bool in_qere_ = false;        // inside <rdg type="x-qere">
  bool qere_replaced_ = false;  // this note's qere has replaced the word before it
  std::string word_;            // the letters of the last word, not yet kept
};

}  // namespace quorel::mkdsf
