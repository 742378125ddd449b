// SPDX-License-Identifier: GPL-3.0-or-later
// Texts of any length: loaded without a cap, searched with their own length and skip limit,
// while the window's text keeps its 304,805 positions.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "fake_window.h"
#include "random_text.h"
#include "scan/direct_scan.h"
#include "search/context_view.h"
#include "search/find.h"
#include "search/search_run.h"
#include "search/skip_range.h"
#include "temp_dir.h"
#include "test_letters.h"
#include "text/letter_counts.h"
#include "text/letter_text.h"
#include "text/text.h"

namespace quorel {
namespace {

using test::DataFileBytes;
using test::FakeWindow;
using test::TempDir;

// `length` letters drawn from alef, bet, gimel and dalet, the same for every run.
std::u16string MadeUpLetters(std::size_t length) {
  return test::RandomText(length, 4, 20261213);
}

class RecordingSink : public FindSink {
 public:
  void Begin(const Text& text, std::u16string_view /*target*/, TextRange /*searched*/) override {
    // Keeps the length of the text RunSearch actually loaded, so a test can show that the run used
    // the text's own length and not TEXT_LENGTH.
    length = text.Length();
  }
  bool Take(const Find& find) override {
    // Finds are kept as (skip, position) in the order Take is called, which is the order the
    // search delivers them.
    finds.emplace_back(find.skip, find.position);
    return true;
  }
  std::int64_t length = 0;
  std::vector<std::pair<std::int32_t, std::int32_t>> finds;
};

TEST(AnyLengthText, LoadsAFileOfAnyLengthWhereTheWindowRefusesIt) {
  TempDir dir;
  // A thousand letters past TEXT_LENGTH, so the file is longer than the window's text can hold.
  const std::u16string letters = MadeUpLetters(TEXT_LENGTH + 1000);
  const std::filesystem::path file = dir.Write("Long.DSF", DataFileBytes(letters));

  const Expected<Text> text = LoadText(file);
  ASSERT_TRUE(text.has_value()) << text.error();
  EXPECT_EQ(text->Length(), TEXT_LENGTH + 1000);
  // A text from LoadText is not filled out, so its file length and its length are the same.
  EXPECT_EQ(text->FileLength(), text->Length());
  EXPECT_EQ(text->Letters(), letters);
  // The padded letters are the letters plus 2 * kPadding more characters.
  EXPECT_EQ(text->Padded().size(), letters.size() + 2 * kPadding);

  const Expected<Text> window_text = LoadLetterText(file);
  ASSERT_FALSE(window_text.has_value());
  // The window's loader refuses the same file, and its error names the cap of 304805 bytes, the
  // window's TEXT_LENGTH.
  EXPECT_NE(window_text.error().find("holds more than 304805 bytes"), std::string::npos);

  // An empty file is not an error: it gives a text of length 0 whose padding is all blanks.
  const Expected<Text> empty = LoadText(dir.Write("Empty.DSF", ""));
  ASSERT_TRUE(empty.has_value());
  EXPECT_EQ(empty->Length(), 0);
  EXPECT_EQ(empty->Padded(), std::u16string(2 * kPadding, u' '));

  // The first byte is accepted and the second is not; the error names the refused byte in hex and
  // its 1-based position, here 2.
  const Expected<Text> bad = LoadText(dir.Write("Bad.DSF", "\x80\xA0"));
  ASSERT_FALSE(bad.has_value());
  EXPECT_NE(bad.error().find("the byte 0xA0 at position 2"), std::string::npos) << bad.error();
}

TEST(AnyLengthText, ShortFileKeepsItsOwnLengthButFillsTheWindowsPositions) {
  const Expected<Text> own = TextFromBytes("\x80\x81\x82");
  const Expected<Text> window = LetterTextFromBytes("\x80\x81\x82");
  ASSERT_TRUE(own && window);
  EXPECT_EQ(own->Length(), 3);
  // The window's text always has TEXT_LENGTH positions, while FileLength keeps the 3 letters the
  // bytes held.
  EXPECT_EQ(window->Length(), TEXT_LENGTH);
  EXPECT_EQ(window->FileLength(), 3);
  // Position 4 is the first past the file's three letters (positions are 1-based), and it reads as
  // a blank.
  EXPECT_EQ(window->At(4), u' ');
}

// A few million letters, both directions, against the direct scan; every header gives the
// text's own length.
TEST(AnyLengthText, SearchOfMillionsOfLettersAgreesWithTheDirectScan) {
  // Ten times TEXT_LENGTH and more, so the skip limit here is SkipLimit(3'000'017), 300001.7, not
  // SKIP_LIMIT.
  constexpr std::size_t kLength = 3'000'017;
  const std::u16string letters = MadeUpLetters(kLength);
  TempDir dir;
  const std::filesystem::path file = dir.Write("Made.DSF", DataFileBytes(letters));
  const std::u16string word = {kAlef, test::kBet, test::kGimel, test::kDalet};
  SearchOptions options;
  options.any_length = true;
  options.both_directions = true;

  // The min and max skip as the text the window's boxes would hold.
  struct Range {
    const char16_t* min;
    const char16_t* max;
  };
  // The first skips, and the last skips the text's length allows (a tenth of it).
  for (const Range range : {Range{u"1", u"6"}, Range{u"299995", u"300001"}}) {
    // A fresh window and sink for each range, so finds and messages of one range don't carry into
    // the next.
    FakeWindow window(word, range.min, range.max);
    RecordingSink sink;
    ASSERT_EQ(RunSearch(window, file, sink, options), RunOutcome::kDone);
    EXPECT_EQ(sink.length, static_cast<std::int64_t>(kLength));

    // The expected order: skip sizes upward, the backward skip before the forward one at each
    // size, and within each skip the positions in the order DirectScan gives them.
    std::vector<std::pair<std::int32_t, std::int32_t>> expected;
    // Both bounds are valid whole numbers, so the result is dereferenced unchecked.
    const std::int32_t min_skip = *ConvertWholeNumber(range.min);
    const std::int32_t max_skip = *ConvertWholeNumber(range.max);
    for (std::int32_t skip = min_skip; skip <= max_skip; ++skip) {
      for (const std::int32_t signed_skip : {-skip, skip}) {
        std::vector<std::int32_t> finds;
        DirectScan(letters, word, signed_skip, finds);
        for (const std::int32_t position : finds) {
          expected.emplace_back(signed_skip, position);
        }
      }
    }
    EXPECT_EQ(sink.finds, expected);
    // Guards against a vacuous pass: both lists empty would compare equal.
    EXPECT_FALSE(expected.empty());
    // No message means the range was read as given: 300001 is under the limit of 300001.7, so it
    // was not cut down.
    EXPECT_TRUE(window.messages.empty()) << window.messages.front();
  }
  // The header's "of" names the text's own length, 3000017, not TEXT_LENGTH.
  EXPECT_EQ(FindHeader({-7, 2'999'000, 4}, kLength),
            u"Skip: -7\r\nPosition: 2999000 of 3000017\r\n");
}

TEST(AnyLengthText, TheSkipLimitIsATenthOfTheTextsLength) {
  // 304805 / 10 = 30480.5, the skip limit of the window's text.
  EXPECT_DOUBLE_EQ(SKIP_LIMIT, 30480.5);
  EXPECT_DOUBLE_EQ(SkipLimit(3'000'017), 300001.7);
  // Both boxes hold 300002, above the limit of 300001.7 for this length.
  FakeWindow window(u"\u05D0\u05D1", u"300002", u"300002");
  // The read ends with a min skip of 2 and the two messages below, in that order.
  EXPECT_EQ(ReadSkipRange(window, SkipLimit(3'000'017)).MinSkip, 2);
  EXPECT_EQ(window.messages, (std::vector<std::string>{"Max skip size is too big - set to 2",
                                                       "Max skip size is too big - set to 12"}));
}

// The products of a long word at a large skip in a text of 100 million letters stay exact.
TEST(AnyLengthText, SkipProductsOfLargeTextsStayExact) {
  constexpr std::int64_t kHundredMillion = 100'000'000;
  // (300 - 1) * 10,000,000 = 2,990,000,000 is above the largest 32-bit int, so the product must be
  // kept in 64 bits; the result, -2,890,000,000, is also out of 32-bit range.
  EXPECT_EQ(LastStart(kHundredMillion, 300, 10'000'000), kHundredMillion - 2'990'000'000);
  // A backward skip of that size leaves no start position, as the forward one does.
  EXPECT_EQ(StartPositions(kHundredMillion, 300, -10'000'000), 0);
  // 100,000,000 - (11 - 1) * 9,999,999 = 10 start positions.
  EXPECT_EQ(StartPositions(kHundredMillion, 11, 9'999'999), 10);
  EXPECT_EQ(FindHeader({10'000'000, 99'999'999, 2}, kHundredMillion),
            u"Skip: 10000000\r\nPosition: 99999999 of 100000000\r\n");
}

}  // namespace
}  // namespace quorel
