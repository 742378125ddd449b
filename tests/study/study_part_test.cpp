// SPDX-License-Identifier: GPL-3.0-or-later
// A study's parts: what a merge accepts from a file, and a pair of forms as one whole number.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "study/pair_list_study.h"
#include "study/study_part.h"

namespace quorel {
namespace {

// Part 2 of 3 of a study of 9 controls: controls 3, 4 and 5.
StudyPart SecondOfThree() {
  // The range is half-open, first 3 and end 6, and the values are (index, value) pairs in rising
  // index order. Each case below changes one of these.
  StudyPart part;
  part.study = "count";
  part.setup = "{}";
  part.real = "{}";
  part.shard = {2, 3};
  part.range = {3, 6};
  part.controls = {9, {{3, 1}, {4, 0}, {5, 7}}};
  return part;
}

// Each case edits a fresh SecondOfThree and compares CheckPart's verdict under that case's rules.
// The default rules refuse a value of none and any negative value.
TEST(StudyPart, OnlyWhatARunCouldWriteIsAccepted) {
  struct Case {
    const char* why;
    void (*edit)(StudyPart&);
    PartValues rules;
    bool accepted;
  };
  const Case cases[] = {
      {"as written", [](StudyPart&) {}, {}, true},
      {"interrupted: fewer values", [](StudyPart& p) { p.controls.values.pop_back(); }, {}, true},
      {"a value of none", [](StudyPart& p) { p.controls.values[1].value.reset(); }, {}, false},
      {"none, where the kind allows it",
       [](StudyPart& p) { p.controls.values[1].value.reset(); },
       {.may_be_none = true},
       true},
      {"a negative value", [](StudyPart& p) { p.controls.values[1].value = -5; }, {}, false},
      {"the smallest value",
       [](StudyPart& p) { p.controls.values[1].value = std::numeric_limits<std::int64_t>::min(); },
       {},
       false},
      {"below first", [](StudyPart& p) { p.controls.values[0].index = 2; }, {}, false},
      {"at end", [](StudyPart& p) { p.controls.values[2].index = 6; }, {}, false},
      {"out of order",
       [](StudyPart& p) { std::swap(p.controls.values[0], p.controls.values[1]); },
       {},
       false},
      {"twice", [](StudyPart& p) { p.controls.values[1].index = 3; }, {}, false},
      {"first not the shard's", [](StudyPart& p) { p.range.first = 2; }, {}, false},
      {"another shard",
       [](StudyPart& p) {
         // Part 1 of 3 of 9 controls does not cover range 3..6, so the range no longer fits the
         // shard and the part is refused.
         p.shard = {1, 3};
       },
       {},
       false},
      {"merged, within 0..N",
       [](StudyPart& p) {
         // A merged part counts as shard 1 of 1. Its range may stop short of the 9 controls as
         // long as it stays within 0..9.
         p.shard = {1, 1};
         p.range = {0, 6};
       },
       {},
       true},
      {"merged, beyond N",
       [](StudyPart& p) {
         p.shard = {1, 1};
         p.range = {3, 10};
       },
       {},
       false},
      {"a value the kind refuses",
       [](StudyPart&) {},
       {.accepts = [](std::int64_t v) { return v != 7; }},
       false},
  };
  // Every case starts from a new part, so one case's edit never carries over into the next.
  for (const Case& c : cases) {
    StudyPart part = SecondOfThree();
    c.edit(part);
    EXPECT_EQ(CheckPart(part, c.rules).has_value(), c.accepted) << c.why;
  }
}

TEST(StudyPart, MergeNeedsTheSameStudyAndRealResult) {
  StudyPart first = SecondOfThree();
  // first is part 1 of 3, controls 0, 1 and 2, so first and SecondOfThree together cover 0..6 with
  // no gap.
  first.shard = {1, 3};
  first.range = {0, 3};
  first.controls.values = {{0, 2}, {1, 2}, {2, 2}};
  StudyPart other_real = SecondOfThree();
  other_real.real = "{\"finds\":1}";
  StudyPart merged = first;
  // The real results differ, so the merge is refused and merged keeps its three values.
  EXPECT_FALSE(MergePart(merged, other_real));
  EXPECT_EQ(merged.controls.values.size(), 3U);

  // Merging 0..3 with 3..6 gives 0..6 under shard 1 of 1. FirstMissing is 6 because indexes 0 to 5
  // are all present.
  ASSERT_TRUE(MergePart(merged, SecondOfThree()));
  EXPECT_EQ(merged.range, (ControlRange{0, 6}));
  EXPECT_EQ(merged.shard, (Shard{1, 1}));
  EXPECT_EQ(FirstMissing(merged.controls), 6);
  EXPECT_TRUE(CheckPart(merged, {}));
}

TEST(PairListStudy, AFormDistanceIsOneWholeNumberAndBack) {
  for (const FormDistance d : {FormDistance{false, 0, 0}, FormDistance{true, 3, 125},
                               FormDistance{true, 125, 125}, FormDistance{false, 0, 17}}) {
    // Packing into one whole number must lose nothing: each of the three fields comes back as it
    // was.
    const std::optional<FormDistance> back = UnpackFormDistance(PackFormDistance(d));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->real_in_measure, d.real_in_measure);
    EXPECT_EQ(back->at_least_real, d.at_least_real);
    EXPECT_EQ(back->triples, d.triples);
  }
  // More triples than there are, more at least as large than triples, a negative number.
  for (const std::int64_t packed :
       {PackFormDistance({true, 0, 126}), std::int64_t{2 * 5}, std::int64_t{-1}}) {
    // Each of these numbers breaks one rule of the packing, so unpacking returns none instead of a
    // distance.
    EXPECT_FALSE(UnpackFormDistance(packed)) << packed;
  }
}

}  // namespace
}  // namespace quorel
