// SPDX-License-Identifier: GPL-3.0-or-later
// The real text of a control study: the data file's letters (final forms folded if asked), what
// its control texts are made from, and a digest by which parts made from other texts are told
// apart.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "study/control_text.h"
#include "support/expected.h"

namespace quorel {

struct StudyText {
  std::u16string letters;
  ControlKind kind = ControlKind::kLetters;
  std::vector<std::int32_t> verse_starts;  // only for ControlKind::kVerses
  // The position in the data file of the first of `letters`: 1, or the first of a range.
  std::int64_t first_position = 1;

  // What the control texts are made from; views `letters`.
  ControlSource Source() const { return {letters, kind, verse_starts}; }
};

// Loads the data file, and for verse shuffles its verse index; fails with one sentence. With
// `in`, a range of the verse index (text/text_range.h), the study's text is the range's letters
// alone: a text of its own, whose controls shuffle only them.
Expected<StudyText> LoadStudyText(const std::string& data, bool fold_finals, ControlKind kind,
                                  std::string_view in = {});

// FNV-1a over the letters' code units, in hex.
std::string TextDigest(std::u16string_view letters);

}  // namespace quorel
