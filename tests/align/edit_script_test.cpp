// SPDX-License-Identifier: GPL-3.0-or-later
// The shortest edit script: as short as the longest common subsequence allows, and a script that
// really turns A into B.
#include "align/edit_script.h"
#include "random_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace quorel::test {
namespace {

// The length of the longest common subsequence, by the textbook table.
std::int64_t CommonSubsequenceLength(std::u16string_view a, std::u16string_view b) {
  std::vector<std::vector<std::int64_t>> table(a.size() + 1,
                                               std::vector<std::int64_t>(b.size() + 1, 0));
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      table[i][j] = a[i - 1] == b[j - 1] ? table[i - 1][j - 1] + 1
                                         : std::max(table[i - 1][j], table[i][j - 1]);
    }
  }
  return table[a.size()][b.size()];
}

// A with every difference replaced by B's letters; checks that the differences are in order,
// apart, and name the right letters of B.
std::u16string Apply(std::u16string_view a, std::u16string_view b,
                     const std::vector<Difference>& differences) {
  std::u16string result;
  std::int64_t a_next = 1;
  for (const Difference& d : differences) {
    EXPECT_GE(d.a_position, a_next);
    EXPECT_TRUE(d.a_length > 0 || d.b_length > 0);
    result.append(a.substr(static_cast<std::size_t>(a_next - 1),
                           static_cast<std::size_t>(d.a_position - a_next)));
    EXPECT_EQ(static_cast<std::int64_t>(result.size()) + 1, d.b_position);
    result.append(
        b.substr(static_cast<std::size_t>(d.b_position - 1), static_cast<std::size_t>(d.b_length)));
    a_next = d.a_position + d.a_length;
  }
  result.append(a.substr(static_cast<std::size_t>(a_next - 1)));
  return result;
}

std::u16string RandomText(std::mt19937& random, std::size_t max_length, int letters) {
  std::uniform_int_distribution<std::size_t> length(0, max_length);
  std::uniform_int_distribution<int> letter(0, letters - 1);
  return test::RandomText(length(random),
                          [&] { return static_cast<char16_t>(u'a' + letter(random)); });
}

TEST(ShortestEditScript, IsAsShortAsTheLongestCommonSubsequenceAllowsAndTurnsAIntoB) {
  std::mt19937 random(22);
  for (int round = 0; round < 3000; ++round) {
    const std::u16string a = RandomText(random, 14, round % 2 == 0 ? 2 : 4);
    const std::u16string b = RandomText(random, 14, round % 2 == 0 ? 2 : 4);
    const Expected<std::vector<Difference>> script = ShortestEditScript(a, b, 1000);
    ASSERT_TRUE(script.has_value());
    std::int64_t edits = 0;
    for (const Difference& d : *script) {
      edits += d.a_length + d.b_length;
    }
    const auto common = CommonSubsequenceLength(a, b);
    ASSERT_EQ(edits, static_cast<std::int64_t>(a.size() + b.size()) - 2 * common)
        << "round " << round;
    ASSERT_EQ(Apply(a, b, *script), b) << "round " << round;
  }
}

TEST(ShortestEditScript, NamesEachPlaceOnceWithItsLettersOnBothSides) {
  struct Case {
    std::u16string a;
    std::u16string b;
    std::vector<Difference> expected;
  };
  const std::vector<Case> cases = {
      {u"abcdef", u"abcdef", {}},
      {u"", u"", {}},
      {u"", u"ab", {{1, 0, 1, 2}}},
      {u"ab", u"", {{1, 2, 1, 0}}},
      {u"abcdef", u"abXdef", {{3, 1, 3, 1}}},   // a letter changed
      {u"abcdef", u"abcXdef", {{4, 0, 4, 1}}},  // added
      {u"abcdef", u"abdef", {{3, 1, 3, 0}}},    // left out
      {u"abcdef", u"abcdefX", {{7, 0, 7, 1}}},  // added at the end
      {u"abcdef", u"Xbcdef", {{1, 1, 1, 1}}},   // changed at the start
      {u"abcdefghij", u"abXdefgYij", {{3, 1, 3, 1}, {8, 1, 8, 1}}},
  };
  for (const Case& c : cases) {
    const Expected<std::vector<Difference>> script = ShortestEditScript(c.a, c.b, 100);
    ASSERT_TRUE(script.has_value());
    EXPECT_EQ(*script, c.expected);
  }
}

TEST(ShortestEditScript, RefusesTextsThatDifferInMoreLettersThanAllowed) {
  const std::u16string a(3000, u'a');
  const std::u16string b(3000, u'b');
  const Expected<std::vector<Difference>> script = ShortestEditScript(a, b, 100);
  ASSERT_FALSE(script.has_value());
  EXPECT_EQ(script.error(),
            "the texts differ in more than 100 letters, too many for two editions of one text");
  // Just within the limit: 50 letters changed are 100 edits.
  std::u16string c = a;
  for (std::size_t i = 0; i < 50; ++i) {
    c[i * 60] = u'b';
  }
  EXPECT_TRUE(ShortestEditScript(a, c, 100).has_value());
  EXPECT_FALSE(ShortestEditScript(a, c, 99).has_value());
}

TEST(ShortestEditScript, AlignsLongTextsWithFewDifferencesQuicklyInLittleMemory) {
  // A million letters with a hundred scattered differences: linear memory, a few passes.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> letter(0, 21);
  const std::u16string a = test::RandomText(
      1'000'000, [&] { return static_cast<char16_t>(u'\u05D0' + letter(random)); });
  std::u16string b = a;
  for (std::size_t i = 0; i < 100; ++i) {
    const std::size_t at = 5000 + i * 9900;
    if (i % 3 == 0) {
      b.erase(at, 1);
    } else if (i % 3 == 1) {
      b.insert(at, 1, u'x');
    } else {
      b[at] = u'x';
    }
  }
  const Expected<std::vector<Difference>> script = ShortestEditScript(a, b, 20000);
  ASSERT_TRUE(script.has_value());
  EXPECT_EQ(Apply(a, b, *script), b);
  std::int64_t edits = 0;
  for (const Difference& d : *script) {
    edits += d.a_length + d.b_length;
  }
  EXPECT_LE(edits, 134);  // 34 left out, 33 added, 33 changed (2 edits each), or better
}

}  // namespace
}  // namespace quorel::test
