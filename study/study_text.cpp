// SPDX-License-Identifier: GPL-3.0-or-later
#include "study/study_text.h"

#include <cstdio>

#include "text/hebrew_letters.h"
#include "text/searched_text.h"
#include "text/verse_index.h"

namespace quorel {
namespace {

// Where the verses within the searched range start, from 0 at the range's first letter.
Expected<std::vector<std::int32_t>> VerseStarts(const std::string& data,
                                                const SearchedText& searched) {
  const VerseIndex* index = searched.Verses();
  // The text's own refusal of its verses is reported before the index is looked at, so its reason
  // wins over the missing-index message.
  if (!searched.text.VersesRefused().empty()) {
    return Unexpected(searched.text.VersesRefused());
  }
  if (index == nullptr || index->Empty()) {
    return Unexpected("--kind verses needs the verse index " + VerseIndexPathFor(data).string() +
                      " beside the data file, and there is none (quorel-mkdsf writes it when "
                      "its input has verse references)");
  }
  std::vector<std::int32_t> starts;
  for (const Verse& verse : index->Verses()) {
    // Only verses starting inside the range are kept, counted from the range's first letter: a
    // range from position 101 with a verse at 150 gives 49. A verse starting before the range is
    // dropped even if it runs into it.
    if (searched.range.Holds(verse.first_position)) {
      starts.push_back(static_cast<std::int32_t>(verse.first_position - searched.range.first));
    }
  }
  return starts;
}

}  // namespace

Expected<StudyText> LoadStudyText(const std::string& data, bool fold_finals, ControlKind kind,
                                  std::string_view in) {
  const Expected<SearchedText> searched =
      LoadSearchedText(data, in, {.empty = EmptyText::kRefusedByName});
  if (!searched) {
    return Unexpected(searched.error());
  }
  StudyText text;
  // Copied into the StudyText, since Source views letters and the searched text goes away when
  // this returns.
  text.letters = std::u16string(searched->Letters());
  // first_position is taken before folding, so it still names the data file's position.
  text.first_position = searched->range.first;
  if (fold_finals) {
    text.letters = FoldFinals(text.letters);
  }
  text.kind = kind;
  // Only verse shuffles get verse starts; any other kind leaves the vector empty.
  if (kind == ControlKind::kVerses) {
    Expected<std::vector<std::int32_t>> starts = VerseStarts(data, *searched);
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
    // Each code unit is hashed low byte first, then high byte, so the digest does not depend on
    // the machine's byte order.
    for (const unsigned byte : {c & 0xFFU, (c >> 8) & 0xFFU}) {
      hash = (hash ^ byte) * 0x100000001B3ULL;
    }
  }
  // 16 hex digits plus the terminator.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

}  // namespace quorel
