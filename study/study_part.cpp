// SPDX-License-Identifier: GPL-3.0-or-later
#include "study/study_part.h"

#include <algorithm>

namespace quorel {

Expected<void> CheckPart(const StudyPart& part, PartValues values) {
  const std::int64_t total = part.controls.total;
  const ControlRange range = part.range;
  // A 1/1 shard counts as merged: its range need only lie within 0..N. Any other shard must have
  // exactly ShardRange's bounds.
  const bool merged = part.shard == Shard{1, 1};
  if (total < 0 || range.first < 0 || range.first > range.end || range.end > total ||
      (!merged && range != ShardRange(part.shard, total))) {
    return Unexpected(std::string("its first and end are not those of its shard"));
  }
  // Starting one below first lets the first index equal first. Each later index must exceed the
  // one before it, so a repeated index, a falling index and any index below first all fail.
  std::int64_t previous = range.first - 1;
  for (const IndexedValue& item : part.controls.values) {
    if (item.index <= previous || item.index >= range.end) {
      return Unexpected("item " + std::to_string(item.index) +
                        " lies outside its range or out of order");
    }
    previous = item.index;
    // A set value must be 0 or more and pass accepts when there is one. A missing value passes
    // only when may_be_none.
    const bool possible =
        item.value ? *item.value >= 0 && (values.accepts == nullptr || values.accepts(*item.value))
                   : values.may_be_none;
    if (!possible) {
      return Unexpected("item " + std::to_string(item.index) + " has an impossible value");
    }
  }
  return {};
}

Expected<void> MergePart(StudyPart& into, const StudyPart& part) {
  if (into.study != part.study || into.setup != part.setup) {
    return Unexpected(std::string(
        "the parts are not of the same study (a different study, word, skip range, text, "
        "kind, seed or number of controls)"));
  }
  if (into.real != part.real) {
    return Unexpected(std::string(
        "the parts disagree on what the real text gave, so one of them was edited or made by "
        "another program"));
  }
  // MergeControlResults leaves into as it was when it fails, and range and shard are only set
  // after it succeeds, so a failed merge changes nothing.
  if (Expected<void> merged = MergeControlResults(into.controls, part.controls); !merged) {
    return merged;
  }
  // The range becomes the hull of both. For example, 0..3 and 6..10 give 0..10, and the gap 3..6
  // is then found by FirstMissing, not by the range.
  into.range = {std::min(into.range.first, part.range.first),
                std::max(into.range.end, part.range.end)};
  into.shard = {1, 1};
  return {};
}

std::int64_t FirstMissing(const ControlResults& results) {
  // Values run by increasing index, so the first index that differs from its place in the list is
  // the gap. Indices 0, 1, 3 give 2; indices 0, 1, 2 give 3, which is N only when the results are
  // complete.
  std::int64_t expected = 0;
  for (const IndexedValue& item : results.values) {
    if (item.index != expected) {
      return expected;
    }
    ++expected;
  }
  return expected;
}

}  // namespace quorel
