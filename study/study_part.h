// SPDX-License-Identifier: GPL-3.0-or-later
// A study's part: what one shard (or one whole run) of any kind of study found, the one shape in
// which parts are written, read back and merged. A study is N numbered items (the control texts
// of a control study, the pairs of forms of a pair list) and a part holds the value of each item
// it did, so that an interrupted shard keeps what it did and the merge says what is missing.
//
// What must agree for parts to merge (`setup`) and what the real text gave (`real`) are kept as
// their writer's text (JSON, written the same way every time): the merge compares them, the
// report reads them.
#pragma once

#include <cstdint>
#include <string>

#include "study/shard.h"
#include "study/study_result.h"
#include "support/expected.h"

namespace quorel {

struct StudyPart {
  std::string study;  // the kind of study, which names its report
  std::string setup;
  std::string real;
  Shard shard;
  ControlRange range;       // the items this part was given: those of its shard
  ControlResults controls;  // total: N; values: those done, in increasing order of index
};

// What values a kind of study can give an item.
struct PartValues {
  bool may_be_none = false;  // e.g. a pair study's control in which a word has no find
  bool (*accepts)(std::int64_t value) = nullptr;  // a further rule, when the kind has one
};

// Whether a part read from a file could have been written by a run: its range is its shard's of
// N items (or, for a merged part, lies within 0..N), every index lies in its range, and every
// value is a whole number of 0 or more (or none, where the kind allows). Fails with the reason.
Expected<void> CheckPart(const StudyPart& part, PartValues values);

// Adds `part` to `into`: the same study, setup and real result, and no item in both. `into`
// becomes a merged part (shard 1/1) whose range covers both. Fails with one sentence, leaving
// `into` as it was.
Expected<void> MergePart(StudyPart& into, const StudyPart& part);

// The first item none of the parts holds, or N when they hold them all.
std::int64_t FirstMissing(const ControlResults& results);

}  // namespace quorel
