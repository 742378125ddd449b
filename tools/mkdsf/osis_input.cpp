// SPDX-License-Identifier: GPL-3.0-or-later
#include "osis_input.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "conversion.h"
#include "osis_books.h"
#include "support/input_files.h"
#include "text_length.h"

namespace quorel::mkdsf {

namespace fs = std::filesystem;

// An input that is not a folder passes through as given, even one that does not exist, so that
// ReadFile reports it. From a folder, only files named after an OSIS id plus ".xml" are taken, in
// table order. Error codes are ignored.
std::vector<std::string> OsisFiles(const std::vector<std::string>& inputs) {
  std::vector<std::string> files;
  for (const std::string& input : inputs) {
    std::error_code error;
    if (!fs::is_directory(input, error)) {
      files.push_back(input);
      continue;
    }
    for (const OsisBook& book : HebrewBibleBooks()) {
      const fs::path file = fs::path(input) / (std::string(book.osis_id) + ".xml");
      if (fs::exists(file, error)) {
        files.push_back(file.string());
      }
    }
  }
  for (const std::string& file : files) {
    NoteInputFile(file);
  }
  return files;
}

// One reader takes every file in turn, so letters, verses and book counts run on across files in
// input order; the first file that fails ends the read.
Expected<OsisText> ReadOsisInputs(const std::vector<std::string>& inputs,
                                  const std::string& shown_input, const OsisOptions& options) {
  OsisReader reader(options);
  const std::vector<std::string> files = OsisFiles(inputs);
  // Only folders without book files get here, since every other input is kept.
  if (files.empty()) {
    return Unexpected("no OSIS book files (Gen.xml ... 2Chr.xml) in " + shown_input);
  }
  for (const std::string& file : files) {
    if (const Expected<void> read = reader.ReadFile(file); !read) {
      return Unexpected(read.error());
    }
  }
  // Happens when options.books keeps none of the verses that were read.
  if (reader.Letters().empty()) {
    return Unexpected(std::string("the OSIS input holds no letters of the books asked for"));
  }
  return OsisText{std::move(reader.Letters()), reader.Verses(), reader.Books()};
}

Expected<ConvertedOsis> ConvertOsisInputs(const std::vector<std::string>& inputs,
                                          const std::string& shown_input,
                                          const OsisOptions& options, bool truncate) {
  Expected<OsisText> text = ReadOsisInputs(inputs, shown_input, options);
  if (!text) {
    return Unexpected(std::move(text).error());
  }
  // The index is built only after FitLongText has had the letters, so it uses the length
  // FitLongText leaves.
  ConvertedOsis osis{std::move(text->letters), "", "", std::move(text->books)};
  osis.note = FitLongText(osis.letters, truncate);
  osis.index = VerseIndexText(text->verses, osis.letters.size());
  return osis;
}

}  // namespace quorel::mkdsf
