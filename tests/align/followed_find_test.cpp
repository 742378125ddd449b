// SPDX-License-Identifier: GPL-3.0-or-later
// A find followed into another edition: a letter added, left out or changed before, inside and
// after the find, in a gap and on one of its letters, read both ways and from either text.
#include "align/followed_find.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "align/alignment.h"

namespace quorel::test {
namespace {

// 40 letters in which no letter repeats its neighbour, so each edit has one shortest script.
const std::u16string kTextA = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN";
// The find of the tests: 4 letters at 11, 16, 21, 26 (k p u z).
constexpr std::int64_t kPosition = 11;
constexpr std::int64_t kSkip = 5;
constexpr std::int64_t kLength = 4;

std::u16string Edited(std::u16string text,
                      const std::vector<std::pair<int, std::u16string>>& edits) {
  // Each edit at a 1-based position of the original text: "+X" adds X before it, "-" leaves the
  // letter out, "=X" changes it; applied from the last position back.
  for (auto it = edits.rbegin(); it != edits.rend(); ++it) {
    const auto at = static_cast<std::size_t>(it->first - 1);
    const std::u16string& edit = it->second;
    if (edit[0] == u'+') {
      text.insert(at, edit.substr(1));
    } else if (edit[0] == u'-') {
      text.erase(at, 1);
    } else {
      text.replace(at, 1, edit.substr(1));
    }
  }
  return text;
}

struct Case {
  const char* what;
  std::vector<std::pair<int, std::u16string>> edits;
  bool kept;
  std::int64_t position;  // in B, when kept
  std::int64_t skip;
  std::size_t differences_inside;
};

const std::vector<Case> kCases = {
    {"nothing changed", {}, true, 11, 5, 0},
    {"a letter added before", {{5, u"+X"}}, true, 12, 5, 0},
    {"a letter left out before", {{5, u"-"}}, true, 10, 5, 0},
    {"a letter changed before", {{5, u"=X"}}, true, 11, 5, 0},
    {"a letter added right before the first letter", {{11, u"+X"}}, true, 12, 5, 0},
    {"a letter added right after the last letter", {{27, u"+X"}}, true, 11, 5, 0},
    {"a letter left out after", {{30, u"-"}}, true, 11, 5, 0},
    {"a letter changed after", {{30, u"=X"}}, true, 11, 5, 0},
    {"a letter added in a gap", {{18, u"+X"}}, false, 0, 0, 1},
    {"a letter left out in a gap", {{18, u"-"}}, false, 0, 0, 1},
    {"a letter changed in a gap", {{18, u"=X"}}, true, 11, 5, 1},
    {"a letter of the find changed", {{16, u"=X"}}, false, 0, 0, 1},
    {"a letter of the find left out", {{21, u"-"}}, false, 0, 0, 1},
    {"the first letter changed", {{11, u"=X"}}, false, 0, 0, 1},
    {"the last letter left out", {{26, u"-"}}, false, 0, 0, 1},
    {"two differences that cancel in one gap", {{17, u"-"}, {19, u"+X"}}, true, 11, 5, 2},
    {"a letter added in every gap", {{13, u"+X"}, {18, u"+Y"}, {23, u"+Z"}}, true, 11, 6, 3},
    {"a letter left out of every gap", {{13, u"-"}, {18, u"-"}, {23, u"-"}}, true, 11, 4, 3},
    {"gaps changed by different amounts", {{13, u"+X"}, {18, u"+YZ"}, {23, u"+W"}}, false, 0, 0, 3},
};

TEST(FollowFind, KeepsAFindWhoseLettersStandUnchangedAndEquallySpaced) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::u16string text_b = Edited(kTextA, c.edits);
    const Expected<Alignment> alignment = Alignment::Of(kTextA, text_b);
    ASSERT_TRUE(alignment.has_value());
    const FollowedFind forward = FollowFind(*alignment, kPosition, kSkip, kLength);
    EXPECT_EQ(forward.kept, c.kept);
    EXPECT_EQ(forward.differences.size(), c.differences_inside);
    if (c.kept) {
      EXPECT_EQ(forward.position, c.position);
      EXPECT_EQ(forward.skip, c.skip);
    }
    // The same letters read backwards, from the last letter.
    const FollowedFind backward = FollowFind(*alignment, kPosition + 3 * kSkip, -kSkip, kLength);
    EXPECT_EQ(backward.kept, c.kept);
    EXPECT_EQ(backward.differences, forward.differences);
    if (c.kept) {
      EXPECT_EQ(backward.position, c.position + 3 * c.skip);
      EXPECT_EQ(backward.skip, -c.skip);
      // And back again from B: the find stands where it stood in A.
      const Expected<Alignment> back = Alignment::Of(text_b, kTextA);
      ASSERT_TRUE(back.has_value());
      for (const Alignment& b_to_a : {*back, alignment->Reversed()}) {
        const FollowedFind returned = FollowFind(b_to_a, c.position, c.skip, kLength);
        EXPECT_TRUE(returned.kept);
        EXPECT_EQ(returned.position, kPosition);
        EXPECT_EQ(returned.skip, kSkip);
        EXPECT_EQ(returned.differences.size(), c.differences_inside);
      }
    }
  }
}

TEST(Alignment, FollowsEveryUnchangedLetterAndNoChangedOne) {
  const std::u16string text_b = Edited(kTextA, {{3, u"+XY"}, {10, u"-"}, {20, u"=Z"}});
  const Expected<Alignment> alignment = Alignment::Of(kTextA, text_b);
  ASSERT_TRUE(alignment.has_value());
  for (std::int64_t p = 1; p <= static_cast<std::int64_t>(kTextA.size()); ++p) {
    const std::optional<std::int64_t> q = alignment->PositionInB(p);
    if (p == 10 || p == 20) {
      EXPECT_FALSE(q.has_value()) << p;
      continue;
    }
    ASSERT_TRUE(q.has_value()) << p;
    EXPECT_EQ(text_b[static_cast<std::size_t>(*q - 1)], kTextA[static_cast<std::size_t>(p - 1)]);
    EXPECT_EQ(*q, p < 3 ? p : p < 10 ? p + 2 : p + 1);
  }
}

}  // namespace
}  // namespace quorel::test
