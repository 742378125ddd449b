// SPDX-License-Identifier: GPL-3.0-or-later
// The letters and verses of OSIS XML files of the Hebrew Bible (the Open Scriptures Hebrew
// Bible's form), read as a stream with expat so that memory stays bounded by the letters kept.
//
// The letters are those of the words (<w>) as written, the ketiv: points, accents, the morpheme
// divider '/', maqaf and everything outside a word (<seg> marks such as sof pasuq and the
// paragraph marks, <note>s) are no letters. With the qere chosen, a note that gives a qere
// reading (<rdg type="x-qere">) is read as what it says: its catch word (<catchWord>) names the
// ketiv, the last word or words before the note whose letters are the catch word's (כי טוב, or
// a catch word written as one, stands for two words), and the reading takes their place; a
// reading without a catch word is a word the ketiv lacks and is added; an empty reading leaves
// its ketiv unread.
//
// Every verse id is checked: a book of the Hebrew Bible, a chapter and a verse number, and no
// verse given twice, so that no letters are lost and the verse index names each verse once.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import_progress.h"
#include "support/expected.h"
#include "text/verse_index.h"

struct XML_ParserStruct;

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

  // Reads one whole file, piece by piece. A failure names the file: bad XML with its line, or the
  // line of a verse id that names no verse, of a verse given before, or of a qere note whose
  // catch word is not the words before it. With `progress`, each piece read is told to it, and
  // the reading fails with ImportStoppedSentence() once it asks to stop.
  Expected<void> ReadFile(const std::string& file, ImportProgress* progress = nullptr);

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
  // A qere note while it is read.
  struct QereNote {
    bool has_catch_word = false;
    std::string catch_word;          // as written, for a message
    std::string catch_word_letters;  // data-file bytes
    bool gives_qere = false;
    std::vector<std::string> qere_words;  // data-file bytes, a word each
  };

  void StartVerse(const char* osis_id);
  void EndWord();
  void EndVerse();
  void ReadQere();
  // Ends the reading of the file at the current line with `fault`.
  void Fail(const std::string& fault);
  std::string Line() const;
  void AddLetters(std::string_view text, std::string& to);

  OsisOptions options_;
  std::string letters_;
  std::vector<Verse> verses_;
  std::vector<BookCount> books_;
  // Where each verse read so far was given ("Ruth 1:1" to "books/Ruth.xml line 5").
  std::map<std::string, std::string> verse_places_;

  XML_ParserStruct* parser_ = nullptr;  // while ReadFile runs
  std::string file_;
  std::string failure_;

  std::optional<Verse> verse_;      // the verse being read
  bool keep_verse_ = false;         // its book is one of those asked for
  std::vector<std::string> words_;  // its words so far, data-file bytes, none empty
  int word_depth_ = 0;              // inside a <w>
  std::string word_;                // the letters of the word being read
  int note_depth_ = 0;              // inside a <note>
  bool in_catch_word_ = false;      // inside its <catchWord>
  bool in_qere_ = false;            // inside its <rdg type="x-qere">
  QereNote note_;
};

}  // namespace quorel::mkdsf
