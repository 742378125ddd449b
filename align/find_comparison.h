// SPDX-License-Identifier: GPL-3.0-or-later
// Two editions of a text side by side: every find of the one followed into the other through
// the alignment of their letters (quorel-search --compare, the workbench's second edition), and
// where the two differ, book by book.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "align/alignment.h"
#include "align/difference_sides.h"
#include "align/followed_find.h"
#include "search/find.h"
#include "support/expected.h"
#include "text/text.h"

namespace quorel {

// A data file with the verse index beside it, when it has a valid one (text.Verses()); when the
// index does not fit it, text.VersesRefused() is the sentence that says it was not used.
struct EditionFile {
  Text text;

  AlignedText Aligned() const { return AlignedText{text.FileLetters(), text.Verses()}; }
};

// Loads the data file `file` and its verse index (text/searched_text.h). A failure is the
// loader's sentence; an index that does not fit the file is left out.
Expected<EditionFile> LoadEdition(const std::filesystem::path& file);

class FindComparison {
 public:
  // Loads the searched data file and OTHER and aligns their letters. A failure is one sentence
  // that names the file or says why the texts cannot be aligned.
  static Expected<std::unique_ptr<FindComparison>> Load(const std::filesystem::path& data_file,
                                                        const std::filesystem::path& other_file);
  // Aligns the letters of two editions already loaded from TEXT_FILE and OTHER_FILE (a program
  // that speaks of each file as it loads it); a failure is the sentence that names both files.
  static Expected<std::unique_ptr<FindComparison>> Of(EditionFile text, EditionFile other,
                                                      const std::filesystem::path& text_file,
                                                      const std::filesystem::path& other_file);

  FollowedFind Follow(const Find& find) const {
    return FollowFind(alignment_, find.position, find.skip, find.target_len);
  }
  DifferenceSides SidesOf(const Difference& difference) const {
    return quorel::SidesOf(difference, text_.Aligned(), other_.Aligned());
  }
  const std::vector<Difference>& Differences() const { return alignment_.Differences(); }
  // The differences' totals book by book, each with its differences.
  std::vector<BookTotals> Books() const {
    return TotalsByBook(alignment_.Differences(), text_.Aligned(), other_.Aligned());
  }
  // The totals of all the differences, whatever their books.
  DifferenceTotals AllTotals() const;
  std::int64_t TextLength() const { return text_.text.FileLength(); }
  std::int64_t OtherLength() const { return other_.text.FileLength(); }
  // Why OTHER's verse index is not used, or empty (the searched text's own is the --data index,
  // which its outputs load and name themselves).
  const std::string& OtherIndexRefused() const { return other_.text.VersesRefused(); }

 private:
  FindComparison(EditionFile text, EditionFile other, Alignment alignment)
      : text_(std::move(text)), other_(std::move(other)), alignment_(std::move(alignment)) {}

  EditionFile text_;
  EditionFile other_;
  Alignment alignment_;
};

}  // namespace quorel
