// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/text_import.h"

#include <system_error>
#include <utility>

#include "import/conversion.h"
#include "import/data_file_writer.h"
#include "import/demo_text.h"
#include "import/osis_books.h"
#include "import/osis_input.h"
#include "import/text_file.h"
#include "text/verse_index.h"
#include "workbench/user_texts.h"

namespace quorel {
namespace {

namespace fs = std::filesystem;
using mkdsf::ImportProgress;

// The letters and verse index an import writes.
struct Converted {
  std::string letters;  // data-file bytes
  std::string index;    // the verse index file; empty: none
  std::string note;
};

Expected<Converted> ConvertOsis(const ImportRequest& request, ImportProgress& progress) {
  mkdsf::OsisOptions options;
  if (!request.books.empty()) {
    Expected<std::vector<std::string>> books = mkdsf::SelectBooks(request.books);
    if (!books) {
      return Unexpected(std::move(books).error());
    }
    options.books = std::move(*books);
  }
  const std::string shown = request.inputs.empty() ? "" : request.inputs.front();
  Expected<mkdsf::ConvertedOsis> osis =
      mkdsf::ConvertOsisInputs(request.inputs, shown, options, false, &progress);
  if (!osis) {
    return Unexpected(std::move(osis).error());
  }
  // The note on the window's length is Form1's business: the workbench reads any length.
  return Converted{std::move(osis->letters), std::move(osis->index), ""};
}

Expected<Converted> ConvertTextFile(const ImportRequest& request, ImportProgress& progress) {
  if (request.inputs.size() != 1) {
    return Unexpected(std::string("A text file is imported one at a time."));
  }
  mkdsf::ConversionOptions options;
  options.form = request.source == ImportSource::kMichiganClaremont
                     ? mkdsf::TextForm::kMichiganClaremont
                     : mkdsf::TextForm::kHebrewUnicode;
  options.strip_references = request.strip_references;
  Expected<mkdsf::ConvertedTextFile> text =
      mkdsf::ConvertTextFile(request.inputs.front(), options, false, &progress);
  if (!text) {
    return Unexpected(std::move(text).error());
  }
  return Converted{std::move(text->letters), std::move(text->index), std::move(text->verse_note)};
}

Expected<Converted> Convert(const ImportRequest& request, ImportProgress& progress) {
  switch (request.source) {
    case ImportSource::kOsis:
      return ConvertOsis(request, progress);
    case ImportSource::kHebrewText:
    case ImportSource::kMichiganClaremont:
      return ConvertTextFile(request, progress);
    case ImportSource::kDemo:
      return Converted{mkdsf::DemoText(), "", ""};
  }
  return Unexpected(std::string("The import asks for no known kind of text."));
}

bool Exists(const fs::path& file) {
  std::error_code ignored;
  return fs::exists(fs::symlink_status(file, ignored));
}

// Puts the data file and its index in place. Where the data file went in but its index could
// not follow, the data file goes again: it is new, and a text without the verses it was
// imported with is only half written.
Expected<void> Commit(mkdsf::DataFileWriter& writer, const fs::path& data_file,
                      const Converted& text) {
  const Expected<void> written = writer.Commit(text.letters, text.index);
  if (written || text.index.empty() || !Exists(data_file) || Exists(VerseIndexPathFor(data_file))) {
    return written;
  }
  std::error_code ignored;
  fs::remove(data_file, ignored);
  return Unexpected("The verse index " + VerseIndexPathFor(data_file).filename().string() +
                    " could not be put in place, so its data file was removed again and nothing " +
                    "was kept (" + written.error() + ")");
}

// A failure of the importers as the window shows it: a sentence that starts with a capital and
// ends with a full stop.
std::string AsSentence(std::string failure) {
  if (!failure.empty() && failure.front() >= 'a' && failure.front() <= 'z') {
    failure.front() = static_cast<char>(failure.front() - 'a' + 'A');
  }
  if (!failure.empty() && failure.back() != '.') {
    failure.push_back('.');
  }
  return failure;
}

}  // namespace

fs::path FreeDataFile(const fs::path& folder, const std::string& name) {
  for (int number = 1;; ++number) {
    const std::string numbered = number == 1 ? name : name + " " + std::to_string(number);
    const fs::path file = folder / (numbered + kUserTextExtension);
    if (!Exists(file) && !Exists(VerseIndexPathFor(file))) {
      return file;
    }
  }
}

Expected<ImportedText> ImportText(const ImportRequest& request, const fs::path& folder,
                                  ImportProgress& progress) {
  if (progress.Stopped()) {
    return Unexpected(mkdsf::ImportStoppedSentence());
  }
  const fs::path data_file = FreeDataFile(folder, request.name.empty() ? "Text" : request.name);
  // Opened first, as quorel-mkdsf does, so that a folder that takes no file fails at once.
  mkdsf::DataFileWriter writer(data_file, Overwrite::kRefuse);
  if (!writer.Opened()) {
    return Unexpected(AsSentence(writer.Opened().error()));
  }
  Expected<Converted> text = Convert(request, progress);
  if (progress.Stopped()) {
    return Unexpected(mkdsf::ImportStoppedSentence());
  }
  if (!text) {
    return Unexpected(AsSentence(std::move(text).error()));
  }
  if (const Expected<void> committed = Commit(writer, data_file, *text); !committed) {
    return Unexpected(AsSentence(committed.error()));
  }
  return ImportedText{data_file, std::move(text->note)};
}

}  // namespace quorel
