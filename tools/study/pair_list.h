// SPDX-License-Identifier: GPL-3.0-or-later
// A list of word pairs: one pair a line, UTF-8, the two sides apart by blanks or tabs, several
// forms of one side apart by "/", and "#" starting a comment that runs to the end of the line.
//
//   # name      title
//   אברהם/אברם  יצחק
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "study/pair_list_study.h"
#include "support/expected.h"

namespace quorel {

// The pairs of the list's text; a line that is not two sides of words is refused, with its
// line number. A list without pairs is refused too.
Expected<std::vector<PairLine>> ParsePairList(std::string_view text);

}  // namespace quorel
