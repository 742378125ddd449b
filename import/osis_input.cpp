// SPDX-License-Identifier: GPL-3.0-or-later
#include "osis_input.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "conversion.h"
#include "osis_books.h"
#include "support/input_files.h"
#include "text_length.h"

namespace quorel::mkdsf {

namespace fs = std::filesystem;

// A path that is not a folder is passed on as a file, including a path that does not exist, since
// is_directory then gives false; ReadFile reports it when it cannot open it. Inside a folder, only
// files named after an OSIS id are taken, in canon order, and any other file there is ignored.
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
  // Every chosen file is noted, whether it came from a folder or was named directly.
  for (const std::string& file : files) {
    NoteInputFile(file);
  }
  return files;
}

namespace {

// The books asked for that gave no letters, each once, in the order asked for.
std::vector<std::string> MissingBooks(const std::vector<std::string>& asked_for,
                                      const std::vector<BookCount>& read) {
  std::vector<std::string> missing;
  for (const std::string& book : asked_for) {
    // Books are matched by index name. The second test drops repeats, which SelectBooks keeps for
    // a list such as "Ruth,Ruth".
    const bool found = std::any_of(read.begin(), read.end(),
                                   [&book](const BookCount& count) { return count.name == book; });
    if (!found && std::find(missing.begin(), missing.end(), book) == missing.end()) {
      missing.push_back(book);
    }
  }
  return missing;
}

// "--books asks for Genesis, and the OSIS input holds no letters of it".
std::string MissingBooksSentence(const std::vector<std::string>& missing) {
  std::string names;
  for (const std::string& book : missing) {
    names += (names.empty() ? "" : ", ") + book;
  }
  // One missing book reads "of it" and two or more read "of them".
  return "--books asks for " + names + ", and the OSIS input holds no letters of " +
         (missing.size() == 1 ? "it" : "them");
}

// The bytes of all `files` that are regular files, for a progress bar.
std::uint64_t TotalSize(const std::vector<std::string>& files) {
  std::uint64_t total = 0;
  for (const std::string& file : files) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    // A file whose size cannot be read adds 0, so the total may fall below the bytes later
    // reported as read.
    total += error ? 0 : size;
  }
  return total;
}

}  // namespace

Expected<OsisText> ReadOsisInputs(const std::vector<std::string>& inputs,
                                  const std::string& shown_input, const OsisOptions& options,
                                  ImportProgress* progress) {
  // One reader serves every file, so letters join in file order and a verse repeated in a second
  // file is still caught.
  OsisReader reader(options);
  const std::vector<std::string> files = OsisFiles(inputs);
  // Happens when every input is a folder without book files, or when there are no inputs.
  if (files.empty()) {
    return Unexpected("no OSIS book files (Gen.xml ... 2Chr.xml) in " + shown_input);
  }
  if (progress != nullptr) {
    progress->SetTotal(TotalSize(files));
  }
  for (const std::string& file : files) {
    // The first file that fails ends the whole read; letters from earlier files are dropped with
    // the reader.
    if (const Expected<void> read = reader.ReadFile(file, progress); !read) {
      return Unexpected(read.error());
    }
  }
  // Runs before the empty-letters check, so that asking for absent books names them. With no
  // --books, nothing is asked for and nothing is missing.
  if (const std::vector<std::string> missing = MissingBooks(options.books, reader.Books());
      !missing.empty()) {
    return Unexpected(MissingBooksSentence(missing));
  }
  if (reader.Letters().empty()) {
    return Unexpected(std::string("the OSIS input holds no letters of the books asked for"));
  }
  return OsisText{std::move(reader.Letters()), reader.Verses(), reader.Books()};
}

Expected<ConvertedOsis> ConvertOsisInputs(const std::vector<std::string>& inputs,
                                          const std::string& shown_input,
                                          const OsisOptions& options, bool truncate,
                                          ImportProgress* progress) {
  Expected<OsisText> text = ReadOsisInputs(inputs, shown_input, options, progress);
  if (!text) {
    return Unexpected(std::move(text).error());
  }
  // The index and note are filled after the letters because FitLongText may cut them, and the
  // verse index must be built from the letters' final size. text->verses is still whole here,
  // since only the letters and books were moved out of text.
  ConvertedOsis osis{std::move(text->letters), "", "", std::move(text->books)};
  osis.note = FitLongText(osis.letters, truncate);
  osis.index = VerseIndexText(text->verses, osis.letters.size());
  return osis;
}

}  // namespace quorel::mkdsf
