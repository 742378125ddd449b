// SPDX-License-Identifier: GPL-3.0-or-later
// One difference of two editions as JSON, the one form that quorel-search --compare and
// quorel-study editions share.
#pragma once

#include <string>

#include "align/difference_sides.h"

namespace quorel {

// {"position":P,"letters":"...","verse":"Genesis 7:11","other_position":Q,"other_letters":"...",
// "other_verse":"Genesis 7:11"}: each side's 1-based position (for no letters, of the letter after
// the gap), its letters (maybe none) and, when its text has a verse index, its verse (null before
// the first verse).
void AppendDifferenceJson(const DifferenceSides& sides, std::string& out);

}  // namespace quorel
