// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/word.h"

#include <gtest/gtest.h>

#include <string>

namespace quorel {
namespace {

// Checks PrepareWord against a table of typed inputs and rules, where each case expects either the
// prepared word or a refusal naming the fault and, for a non-letter, the offending character. The
// two helpers below build those refusals so each case fits on one line. A second test calls
// FirstNotALetter, CodePointName and TrimBlanks directly.
const WordRules kWindow{WordBlanks::kTrimThenMeasure, 2};
const WordRules kAnywhere{WordBlanks::kDropAnywhere, 2};

// `expected` holds either the word or the refusal, so one table covers both outcomes.
struct Case {
  std::u16string typed;
  WordRules rules;
  PreparedWord expected;
};

PreparedWord TooShort() {
  return Unexpected(WordRefusal{WordFault::kTooShort});
}
PreparedWord NotALetter(char32_t culprit) {
  return Unexpected(WordRefusal{WordFault::kNotALetter, culprit});
}

TEST(PrepareWord, DropsBlanksFoldsFinalFormsAndNamesWhatItRefuses) {
  const Case cases[] = {
      {u"  \u05E9\u05DC\u05D5\u05DD ", kWindow, u"\u05E9\u05DC\u05D5\u05DE"},
      {u"\u05D0 \u05D1", kWindow, u"\u05D0\u05D1"},
      {u" \u05D0 ", kWindow, TooShort()},
      // The window measures before it tests: one character is too short, whatever it is.
      {u"x", kWindow, TooShort()},
      {u"\u05D0x", kWindow, NotALetter(u'x')},
      {u"\u05D0\t\u05D1", kWindow, NotALetter(u'\t')},
      {u"\u05D0\U0001F600", kWindow, NotALetter(U'\U0001F600')},
      {u"\u05D0\u200F\u05D1", kWindow, NotALetter(u'\u200F')},
      {u"\t\u05D0 \u05D1\t", kAnywhere, u"\u05D0\u05D1"},
      {u"\u05D0\t", kAnywhere, TooShort()},
      {u"x", kAnywhere, NotALetter(u'x')},
      {u"\u05D0\u05D1", WordRules{WordBlanks::kDropAnywhere, 3}, TooShort()},
  };
  for (const Case& c : cases) {
    // Failing cases are told apart only by the input's length.
    SCOPED_TRACE(testing::PrintToString(std::u16string_view(c.typed).size()));
    const PreparedWord prepared = PrepareWord(c.typed, c.rules);
    // Asserted, not expected: reading the value or the error from the wrong side below would be
    // invalid.
    ASSERT_EQ(prepared.has_value(), c.expected.has_value());
    if (prepared) {
      EXPECT_EQ(*prepared, *c.expected);
    } else {
      EXPECT_EQ(prepared.error(), c.expected.error());
    }
  }
}

TEST(PrepareWord, NamesTheFirstCharacterThatIsNotALetter) {
  // Blanks do not count here: only blanks and letters give 0, while U+200F is named.
  EXPECT_EQ(FirstNotALetter(u" \u05D0\u05D1 "), 0u);
  EXPECT_EQ(FirstNotALetter(u" \u05D0 \u200F"), u'\u200F');
  EXPECT_EQ(CodePointName(u'\u200F'), "U+200F");
  EXPECT_EQ(CodePointName(U'\U0001F600'), "U+1F600");
  EXPECT_EQ(TrimBlanks(u"  a b  "), u"a b");
  EXPECT_EQ(TrimBlanks(u"   "), u"");
}

}  // namespace
}  // namespace quorel
