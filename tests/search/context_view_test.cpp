// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/context_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fake_window.h"
#include "text/letter_text.h"

namespace quorel {
namespace {

// Short name for the last 1-based position of the window's text.
constexpr std::int32_t T = TEXT_LENGTH;

// A full text whose letters vary from position to position.
Text VariedText() {
  std::string bytes(T, '\0');
  for (std::size_t k = 0; k < bytes.size(); ++k) {
    // Byte values run from 0x80 to 0x80 + 26. The k / 27 term shifts the 7-step pattern every 27
    // positions so it doesn't repeat with period 27, and a view that is off by one position shows
    // as a mismatch.
    bytes[k] = static_cast<char>(0x80 + (k * 7 + k / 27) % 27);
  }
  // Dereferenced unchecked: the test relies on LetterTextFromBytes accepting every byte made
  // above.
  return *LetterTextFromBytes(bytes);
}

// Builds expected views from the letters of text_ alone, so the views under test are checked
// against an independent layout.
class ContextViewTest : public ::testing::Test {
 protected:
  // L(a, b): the letters at positions a..b, one after the other.
  std::u16string L(std::int32_t a, std::int32_t b) const {
    // Positions are 1-based, hence a - 1; for b = a - 1 the result is empty.
    return std::u16string(text_.Letters().substr(a - 1, b - a + 1));
  }
  std::u16string L(std::int32_t a) const { return L(a, a); }
  static std::u16string Blanks(std::size_t n) { return std::u16string(n, u' '); }
  // A framed row is 63 characters: alef, 3 blanks, 25 before, blank, centre, blank, 25 after, 3
  // blanks, alef and a two-character line break.
  static std::u16string Row(const std::u16string& before, const std::u16string& centre,
                            const std::u16string& after) {
    EXPECT_EQ(before.size(), 25u);
    EXPECT_EQ(after.size(), 25u);
    return u"\u05D0   " + before + u" " + centre + u" " + after + u"   \u05D0\r\n";
  }
  // Only for rows that need no blanks, 26 <= k <= T - 25.
  std::u16string FullRow(std::int32_t k) const {
    return Row(L(k - 25, k - 1), L(k), L(k + 1, k + 25));
  }

  Text text_ = VariedText();
};

TEST_F(ContextViewTest, HeaderNamesSkipAndPosition) {
  EXPECT_EQ(FindHeader({7, 1234, 4}, TEXT_LENGTH), u"Skip: 7\r\nPosition: 1234 of 304805\r\n");
}

TEST_F(ContextViewTest, AreaViewOfAFindNearTheStart) {
  // Row j is centred on k = 30 + (j - 11) * 7 for j = 1..23. Rows 1..6 fall before position 1,
  // rows 7..10 are k = 2, 9, 16, 23, the find is 30, 37, 44 and rows 14..23 are 51..114.
  const Find find{7, 30, 3};
  // The view opens with a line break, and blank lines follow row 10 and the find's last row.
  std::u16string expected = u"\r\n";
  // For k = 2 only one letter lies before it, so 24 blanks fill the 25 places.
  expected += Row(Blanks(24) + L(1), L(2), L(3, 27));
  expected += Row(Blanks(17) + L(1, 8), L(9), L(10, 34));
  expected += Row(Blanks(10) + L(1, 15), L(16), L(17, 41));
  expected += Row(Blanks(3) + L(1, 22), L(23), L(24, 48)) + u"\r\n";
  expected += Row(L(5, 29), L(30), L(31, 55));
  expected += Row(L(12, 36), L(37), L(38, 62));
  expected += Row(L(19, 43), L(44), L(45, 69)) + u"\r\n";
  // Ten rows follow the find.
  for (std::int32_t k = 51; k <= 114; k += 7) {
    expected += FullRow(k);
  }
  expected += u"\r\n";
  EXPECT_EQ(AreaView(text_, find), expected);
}

TEST_F(ContextViewTest, OneLineViewOfAFindNearTheStart) {
  // Rows outside the text add nothing; one blank separates the letters before the find, the find
  // and the letters after.
  std::u16string expected =
      u"Result: " + L(2) + L(9) + L(16) + L(23) + u" " + L(30) + L(37) + L(44) + u" ";
  for (std::int32_t k = 51; k <= 114; k += 7) {
    expected += L(k);
  }
  EXPECT_EQ(OneLineView(text_, {7, 30, 3}), expected + u"\r\n\r\n");
}

TEST_F(ContextViewTest, FindAtPositionOne) {
  const std::u16string area = AreaView(text_, {5, 1, 2});
  // With no row before position 1, the view opens with two line breaks (4 characters) and then the
  // find's row.
  EXPECT_EQ(area.substr(0, 4 + 63), u"\r\n\r\n" + Row(Blanks(25), L(1), L(2, 26)));
  // Two blanks after "Result:": nothing comes before the find. The 11 characters are the 8 of
  // "Result: ", the blank and the two letters.
  EXPECT_EQ(OneLineView(text_, {5, 1, 2}).substr(0, 11), u"Result:  " + L(1) + L(6));
}

TEST_F(ContextViewTest, FindNearTheEnd) {
  // Rows k = T - 15 + (j - 11) * 2: row 18 is T - 1 and row 19 would be T + 1.
  const Find find{2, T - 15, 4};
  const std::u16string area = AreaView(text_, find);
  // k = T - 1 has one letter after it, so 24 blanks follow.
  const std::u16string last_row = Row(L(T - 26, T - 2), L(T - 1), L(T) + Blanks(24));
  EXPECT_EQ(area.substr(area.size() - last_row.size() - 2), last_row + u"\r\n");
  // The find's last row, row 14, is k = T - 9, with 9 letters after it and 16 blanks.
  const std::u16string find_last_row = Row(L(T - 34, T - 10), L(T - 9), L(T - 8, T) + Blanks(16));
  EXPECT_NE(area.find(find_last_row + u"\r\n"), std::u16string::npos);
  // rows 1..10 and 15..18 are inside; 19..24 are not.
  EXPECT_EQ(area.size(), std::size_t(4 * 2 + (10 + 4 + 4) * 63));
  const std::u16string line = OneLineView(text_, find);
  // Rows 15..18 come after the find's separating blank, then two line breaks.
  EXPECT_EQ(line.substr(line.size() - 8), L(T - 7) + L(T - 5) + L(T - 3) + L(T - 1) + u"\r\n\r\n");
}

TEST_F(ContextViewTest, FindEndingOnTheLastLetter) {
  // The find's rows are T - 3 and T; every row after them lies past the text.
  const Find find{3, T - 3, 2};
  const std::u16string area = AreaView(text_, find);
  // Even with no rows after the find, the blank line after it and the closing line break are still
  // written.
  EXPECT_EQ(area.substr(area.size() - 63 - 4),
            Row(L(T - 25, T - 1), L(T), Blanks(25)) + u"\r\n\r\n");
  const std::u16string line = OneLineView(text_, find);
  // The separating blank after the find stays, though no letters follow it.
  EXPECT_EQ(line.substr(line.size() - 7), L(T - 3) + L(T) + u" \r\n\r\n");
}

TEST_F(ContextViewTest, TwoLetterWordHasBlankLinesAfterRowsTenAndTwelve) {
  // With skip 100 from 50,000 all 22 rows lie inside the text.
  const std::int32_t i = 50'000;
  const std::u16string area = AreaView(text_, {100, i, 2});
  std::u16string expected = u"\r\n";
  for (std::int32_t j = 1; j <= 22; ++j) {
    expected += FullRow(i + (j - 11) * 100);
    if (j == 10 || j == 12) {
      expected += u"\r\n";
    }
  }
  EXPECT_EQ(area, expected + u"\r\n");
  const std::u16string line = OneLineView(text_, {100, i, 2});
  const std::u16string find_letters = L(i) + L(i + 100);
  // The 10 letters of the rows before start after the 8 characters of "Result: ", so the find and
  // its two blanks follow at offset 18.
  EXPECT_EQ(line.substr(8 + 10, 4), std::u16string(u" ").append(find_letters).append(u" "));
  // 8 for "Result: ", 22 letters, 2 blanks and two two-character line breaks.
  EXPECT_EQ(line.size(), std::size_t(8 + 22 + 2 + 4));
}

// A backward find: row j is k = i + (j - 11) * Skip with Skip negative, so the rows walk down
// the text and the centre column reads the word from top to bottom. Near the start of the text
// the rows behind the find fall out, near the end the rows in front of it.
TEST_F(ContextViewTest, BackwardFindsWalkTheRowsDownTheText) {
  struct Case {
    std::int32_t skip;
    std::int32_t position;
    std::int64_t length;
  };
  // For {-1, 2, 2}, k = 13 - j: rows 1..12 run from 12 down to 1 and rows 13..22 fall below
  // position 1.
  const Case cases[] = {{-7, 50'000, 3}, {-7, 30, 3}, {-2, T - 3, 4}, {-1, 2, 2}, {-30490, T, 2}};
  for (const Case& c : cases) {
    const Find find{c.skip, c.position, c.length};
    std::u16string area = u"\r\n";
    std::u16string line = u"Result: ";
    for (std::int64_t j = 1; j <= c.length + 20; ++j) {
      // k is kept in 64 bits and checked against 1..T before it is narrowed to p.
      const std::int64_t k = c.position + (j - 11) * c.skip;
      const bool inside = k >= 1 && k <= T;
      const auto p = static_cast<std::int32_t>(k);
      if (inside) {
        // For k <= 25, 26 - k blanks and then letters 1..k-1; for k = 1 that is 25 blanks and no
        // letters.
        area += Row(k > 25 ? L(p - 25, p - 1)
                           : Blanks(static_cast<std::size_t>(26 - k)) + (k > 1 ? L(1, p - 1) : u""),
                    L(p),
                    k <= T - 25 ? L(p + 1, p + 25)
                                : (k < T ? L(p + 1, T) : u"") +
                                      Blanks(static_cast<std::size_t>(k + 25 - T)));
      }
      // The blank lines follow row 10 and the find's last row whether or not those rows are
      // inside.
      area += j == 10 || j == c.length + 10 ? u"\r\n" : u"";
      line += j == 11 ? u" " : u"";
      line += inside ? L(p) : u"";
      line += j == c.length + 10 ? u" " : u"";
    }
    EXPECT_EQ(AreaView(text_, find), area + u"\r\n") << c.skip << " " << c.position;
    EXPECT_EQ(OneLineView(text_, find), line + u"\r\n\r\n") << c.skip << " " << c.position;
  }
  // A backward skip keeps its minus sign in the header.
  EXPECT_EQ(FindHeader({-50, 7, 4}, TEXT_LENGTH), u"Skip: -50\r\nPosition: 7 of 304805\r\n");
}

TEST_F(ContextViewTest, CheckStateChoosesTheViewOnceperFind) {
  const Find find{7, 30, 3};
  // For each check state, AppendContextView reads the box once and writes the one-line view only
  // when it is unchecked; checked and greyed both give the area view.
  for (const int state : {kUnchecked, kChecked, kGreyed}) {
    test::FakeWindow window(u"", u"", u"");
    window.check_state = state;
    AppendContextView(window, text_, find);
    EXPECT_EQ(window.check_reads, 1);
    EXPECT_EQ(window.boxes[Box::Text4],
              state == kUnchecked ? OneLineView(text_, find) : AreaView(text_, find));
  }
}

TEST_F(ContextViewTest, LongestFindTextBoundsEveryView) {
  for (const std::int64_t len : {2, 3, 7, 40}) {
    const Find find{1, 1000, len};
    // The header uses the widest skip and position of the window's text, so LongestFindText must
    // cover them for each word length.
    EXPECT_LE(FindHeader({30490, 304805, len}, TEXT_LENGTH).size() + AreaView(text_, find).size(),
              LongestFindText(len));
  }
}

// Lines of `text` without their NL, as the result box holds them.
std::vector<std::u16string> Lines(const std::u16string& text) {
  std::vector<std::u16string> lines;
  std::size_t start = 0;
  // Steps 2 past each NL, so NL is taken as two characters; a tail with no NL after it is not
  // returned.
  for (std::size_t end; (end = text.find(NL, start)) != std::u16string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

TEST_F(ContextViewTest, WhatTheHeaderAndViewsWriteReadsBack) {
  // A forward find near the start, a backward one near the end and the largest forward skip at
  // position 1.
  for (const Find find : {Find{7, 30, 3}, Find{-12, 304000, 5}, Find{30480, 1, 2}}) {
    SCOPED_TRACE(find.skip);
    const std::vector<std::u16string> header = Lines(FindHeader(find, TEXT_LENGTH));
    ASSERT_EQ(header.size(), 2u);
    EXPECT_EQ(SkipOfHeaderLine(header[0]), find.skip);
    EXPECT_EQ(PositionOfHeaderLine(header[1]), find.position);
    // Each parser refuses the other header line.
    EXPECT_FALSE(SkipOfHeaderLine(header[1]));
    EXPECT_FALSE(PositionOfHeaderLine(header[0]));

    std::u16string letters;
    for (std::int64_t i = 0; i < find.target_len; ++i) {
      // At is 1-based and follows the sign of the skip.
      letters += text_.At(find.position + i * find.skip);
    }
    const std::vector<std::u16string> one_line = Lines(OneLineView(text_, find));
    EXPECT_TRUE(IsOneLineView(one_line[0]));
    EXPECT_EQ(LettersOfOneLineView(one_line[0]), letters);

    // The area view: a blank line, the rows before, a blank line, the find's rows.
    const std::vector<std::u16string> area = Lines(AreaView(text_, find));
    // area[0] is the opening blank line, so the search starts after it. With no rows before the
    // find, as for Find{30480, 1, 2}, area[1] is the blank and the next line is the find's first
    // row.
    auto row = std::find(area.begin() + 1, area.end(), u"") + 1;
    std::u16string centres;
    for (; row != area.end() && !row->empty(); ++row) {
      // value() throws on a row that doesn't parse, which fails the test.
      centres += CentreOfAreaRow(*row).value();
    }
    EXPECT_EQ(centres, letters);
  }
}

TEST_F(ContextViewTest, EditedLinesDoNotReadAsAFind) {
  // Refused in turn: no blank after the colon, no digits, trailing text, two signs, lower case,
  // and a number too big for the skip.
  for (const std::u16string_view line : {u"Skip:7", u"Skip: ", u"Skip: 7x", u"Skip: --7",
                                         u"skip: 7", u"Skip: 9999999999999999999"}) {
    EXPECT_FALSE(SkipOfHeaderLine(line));
  }
  EXPECT_EQ(PositionOfHeaderLine(u"Position: 12 of 304805"), 12);
  EXPECT_FALSE(LettersOfOneLineView(u"Result: abc"));
  EXPECT_FALSE(LettersOfOneLineView(u"Result: a b c d"));
  // The letters between the two blanks are returned; "Result: abc" has no second blank and
  // "Result: a b c d" has too many.
  EXPECT_EQ(LettersOfOneLineView(u"Result:  bc "), u"bc");
  // A row shorter than a framed row has no centre to read.
  EXPECT_FALSE(CentreOfAreaRow(u"\u05D0   short"));
}

}  // namespace
}  // namespace quorel
