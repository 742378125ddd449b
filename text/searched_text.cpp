// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/searched_text.h"

#include <optional>
#include <utility>

#include "text/letter_text.h"

namespace quorel {
namespace {

Expected<Text> LoadLetters(const std::filesystem::path& data_file, SearchedTextRules rules) {
  // The window's text is read into TEXT_LENGTH positions whatever rules.empty says;
  // LoadSearchedText still checks kRefusedByName afterwards.
  if (rules.length == TextLength::kWindow) {
    return LoadLetterText(data_file);
  }
  // kRefusedByName loads like kLoaded here, so the caller can refuse it in its own wording.
  return rules.empty == EmptyText::kRefused ? LoadTextWithLetters(data_file) : LoadText(data_file);
}

// The positions `range` names in `text`, whose verse index was read from beside `data_file`.
Expected<TextRange> PositionsOf(const Text& text, const std::filesystem::path& data_file,
                                std::string_view range) {
  if (range.empty()) {
    return WholeText(text.Length());
  }
  // A verse index refused for not fitting the text is reported only here, once a range needs it.
  if (!text.VersesRefused().empty()) {
    return Unexpected(text.VersesRefused());
  }
  if (text.Verses() == nullptr) {
    return Unexpected("The data file " + data_file.string() + " has no verse index beside it (" +
                      VerseIndexPathFor(data_file).filename().string() +
                      "), so no range of its verses can be named.");
  }
  // FileLength bounds the last verse, so a range ending at the last verse stops before any
  // trailing blanks.
  return FindTextRange(*text.Verses(), text.FileLength(), range);
}

}  // namespace

Expected<SearchedText> LoadSearchedText(const std::filesystem::path& data_file,
                                        std::string_view range, SearchedTextRules rules) {
  Expected<Text> letters = LoadLetters(data_file, rules);
  if (!letters) {
    return Unexpected(std::move(letters).error());
  }
  // Tested on FileLength, since a window text of an empty file still has TEXT_LENGTH blank
  // positions.
  if (rules.empty == EmptyText::kRefusedByName && letters->FileLength() == 0) {
    return Unexpected(data_file.string() + " holds no letters");
  }
  SearchedText searched{std::move(*letters), {}};
  // Loaded against the file's letters; a refusal is kept in the text, not returned.
  searched.text.SetVerses(LoadVerseIndex(VerseIndexPathFor(data_file),
                                         static_cast<std::int32_t>(searched.text.FileLength())));
  Expected<TextRange> positions = PositionsOf(searched.text, data_file, range);
  if (!positions) {
    return Unexpected(std::move(positions).error());
  }
  searched.range = *positions;
  return searched;
}

}  // namespace quorel
