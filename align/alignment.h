// SPDX-License-Identifier: GPL-3.0-or-later
// Two letter texts aligned letter by letter: where each letter of the first (A) stands in the
// second (B), and which differences lie inside a stretch of A.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "align/edit_script.h"
#include "support/expected.h"

namespace quorel {

// The most letters two texts may differ in to be aligned: far more than editions of one text
// differ in (the Koren and Leningrad Torahs differ in a few hundred), few enough that aligning
// two unrelated texts fails within seconds.
inline constexpr std::int64_t kMaxAlignedEdits = 20000;

class Alignment {
 public:
  // Aligns A with B by their shortest edit script; fails as ShortestEditScript does.
  static Expected<Alignment> Of(std::u16string_view a, std::u16string_view b,
                                std::int64_t max_edits = kMaxAlignedEdits);
  // The alignment of A with B whose differences are `differences` (in text order, apart).
  explicit Alignment(std::vector<Difference> differences);

  const std::vector<Difference>& Differences() const { return differences_; }
  // The same alignment read from B to A.
  Alignment Reversed() const;

  // The 1-based position in B of A's letter at `a_position`, when it stands there unchanged;
  // none when the letter was changed or left out in B.
  std::optional<std::int64_t> PositionInB(std::int64_t a_position) const;
  // The differences inside A's letters `first` to `last` (1-based, first <= last): those that
  // change or leave out one of these letters, or add letters of B between two of them.
  std::span<const Difference> Inside(std::int64_t first, std::int64_t last) const;

 private:
  // The first difference that ends after `a_position`: its A letters, or the gap where B adds
  // letters, do not lie wholly before that position.
  std::size_t FirstEndingAfter(std::int64_t a_position) const;

  std::vector<Difference> differences_;
  // shifts_[i]: how far B's positions stand after A's past the first i differences.
  std::vector<std::int64_t> shifts_;
};

}  // namespace quorel
