// SPDX-License-Identifier: GPL-3.0-or-later
#include "align/find_comparison.h"

#include "text/searched_text.h"

namespace quorel {

// Only the loaded text is kept, and a failure passes on the loader's own sentence unchanged.
Expected<EditionFile> LoadEdition(const std::filesystem::path& file) {
  Expected<SearchedText> loaded = LoadSearchedText(file, "");
  if (!loaded) {
    return Unexpected(std::move(loaded).error());
  }
  return EditionFile{std::move(loaded->text)};
}

// The data file is loaded first, and a failure there returns before OTHER is read.
Expected<std::unique_ptr<FindComparison>> FindComparison::Load(
    const std::filesystem::path& data_file, const std::filesystem::path& other_file) {
  Expected<EditionFile> text = LoadEdition(data_file);
  if (!text) {
    return Unexpected(std::move(text).error());
  }
  Expected<EditionFile> other = LoadEdition(other_file);
  if (!other) {
    return Unexpected(std::move(other).error());
  }
  return Of(std::move(*text), std::move(*other), data_file, other_file);
}

Expected<std::unique_ptr<FindComparison>> FindComparison::Of(
    EditionFile text, EditionFile other, const std::filesystem::path& text_file,
    const std::filesystem::path& other_file) {
  // The searched text is A and OTHER is B, with the default edit limit, so Follow maps positions
  // from the searched text into OTHER.
  Expected<Alignment> alignment = Alignment::Of(text.text.FileLetters(), other.text.FileLetters());
  if (!alignment) {
    // Wraps the edit script's sentence with both file names and ends it with a full stop.
    return Unexpected("Could not compare " + text_file.string() + " with " + other_file.string() +
                      ": " + std::move(alignment).error() + ".");
  }
  // Uses new rather than make_unique because the constructor is private.
  return std::unique_ptr<FindComparison>(
      new FindComparison(std::move(text), std::move(other), std::move(*alignment)));
}

// Adds every difference once, so the result matches the sum of the totals in Books(), where each
// difference counts in exactly one book.
DifferenceTotals FindComparison::AllTotals() const {
  DifferenceTotals all;
  for (const Difference& difference : alignment_.Differences()) {
    all.Add(difference);
  }
  return all;
}

}  // namespace quorel
