// SPDX-License-Identifier: GPL-3.0-or-later
// What the distance commands read: the letters of a data file and the words typed or listed,
// both with final forms read as their regular letters.
#pragma once

#include <string>
#include <string_view>

#include "study/largest_skip.h"

namespace quorel {

struct DistanceText {
  std::u16string letters;  // the letters the data file holds, final forms folded
  LetterCounts counts;
  // The position in the data file of the first of `letters`: 1, or the first of a range.
  std::int64_t first_position = 1;
};

// Loads the data file `data` (Quorel.DSF of the current folder by default), or only the range
// `in` of its verses when given; throws StudyFailure with the loader's sentence.
DistanceText LoadDistanceText(const std::string& data, std::string_view in = {});

// A word as the window prepares it, final forms folded, and at least three letters long: the
// perturbations move a word's last three letters. Throws StudyFailure (kExitRefused).
std::u16string DistanceWord(const std::string& typed);

}  // namespace quorel
