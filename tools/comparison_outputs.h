// SPDX-License-Identifier: GPL-3.0-or-later
// What the outputs of quorel-search --compare add to each find: a line of the result text, a
// word of --refs, an object of --json.
#pragma once

#include <string>

#include "align/find_comparison.h"
#include "align/followed_find.h"

namespace quorel {

// "kept" or "broken".
const char* OtherWord(const FollowedFind& followed);

// The result text's line after the find's header: "Other: kept at 1236, skip 50" or "Other:
// broken by 2 differences", ending in CR LF.
std::u16string OtherLine(const FollowedFind& followed);

// ,"other":{"kept":true,"position":P,"skip":S} or ,"other":{"kept":false,"differences":[...]}
// with every difference inside the find's span (difference_json.h).
void AppendOtherJson(const FindComparison& comparison, const FollowedFind& followed,
                     std::string& out);

}  // namespace quorel
