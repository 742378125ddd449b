// SPDX-License-Identifier: GPL-3.0-or-later
#include "study/study_text.h"

#include <cstdio>
#include <filesystem>
#include <optional>

#include "text/hebrew_letters.h"
#include "text/text.h"
#include "text/text_range.h"
#include "text/verse_index.h"

namespace quorel {
namespace {

// Where the verses within `range` start, from 0 at the range's first letter.
Expected<std::vector<std::int32_t>> VerseStarts(const std::string& data, std::int32_t file_length,
                                                TextRange range) {
  const std::filesystem::path index_file = VerseIndexPathFor(data);
  const Expected<std::optional<VerseIndex>> index = LoadVerseIndex(index_file, file_length);
  if (!index) {
    return Unexpected(index.error());
  }
  if (!*index || (*index)->Empty()) {
    return Unexpected("--kind verses needs the verse index " + index_file.string() +
                      " beside the data file, and there is none (quorel-mkdsf writes it when "
                      "its input has verse references)");
  }
  std::vector<std::int32_t> starts;
  for (const Verse& verse : (*index)->Verses()) {
    if (range.Holds(verse.first_position)) {
      starts.push_back(static_cast<std::int32_t>(verse.first_position - range.first));
    }
  }
  return starts;
}

}  // namespace

Expected<StudyText> LoadStudyText(const std::string& data, bool fold_finals, ControlKind kind,
                                  std::string_view in) {
  const Expected<Text> loaded = LoadText(data);
  if (!loaded) {
    return Unexpected(loaded.error());
  }
  if (loaded->FileLength() == 0) {
    return Unexpected(data + " holds no letters");
  }
  const Expected<TextRange> range = in.empty()
                                        ? Expected<TextRange>(WholeText(loaded->FileLength()))
                                        : FindTextRange(data, loaded->FileLength(), in);
  if (!range) {
    return Unexpected(range.error());
  }
  StudyText text;
  text.letters = std::u16string(LettersIn(loaded->FileLetters(), *range));
  text.first_position = range->first;
  if (fold_finals) {
    text.letters = FoldFinals(text.letters);
  }
  text.kind = kind;
  if (kind == ControlKind::kVerses) {
    Expected<std::vector<std::int32_t>> starts =
        VerseStarts(data, static_cast<std::int32_t>(loaded->FileLength()), *range);
    if (!starts) {
      return Unexpected(starts.error());
    }
    text.verse_starts = std::move(*starts);
  }
  return text;
}

std::string TextDigest(std::u16string_view letters) {
  std::uint64_t hash = 0xCBF29CE484222325ULL;
  for (const char16_t c : letters) {
    for (const unsigned byte : {c & 0xFFU, (c >> 8) & 0xFFU}) {
      hash = (hash ^ byte) * 0x100000001B3ULL;
    }
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

}  // namespace quorel
