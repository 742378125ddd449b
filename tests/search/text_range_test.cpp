// SPDX-License-Identifier: GPL-3.0-or-later
// Ranges of a text's verses: how they are written, the letters they cover, and the searches
// that look only inside them.
#include "text/text_range.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "fake_window.h"
#include "random_text.h"
#include "scan/direct_scan.h"
#include "search/search_run.h"
#include "temp_dir.h"
#include "test_letters.h"

namespace quorel {
namespace {

using test::DataFileBytes;
using test::FakeWindow;
using test::TempDir;

// 20,000 letters in verses of 100: Genesis has chapters 1-5, Exodus 1-7 and Leviticus 1-8, ten
// verses a chapter. Verse k (from 0) starts at position 100 k + 1.
constexpr std::int64_t kLetters = 20'000;

std::string IndexLines() {
  std::string lines;
  const struct {
    const char* book;
    int chapters;
  } books[] = {{"Genesis", 5}, {"Exodus", 7}, {"Leviticus", 8}};
  std::int64_t position = 1;
  for (const auto& book : books) {
    for (int chapter = 1; chapter <= book.chapters; ++chapter) {
      for (int verse = 1; verse <= 10; ++verse, position += 100) {
        lines += std::string(book.book) + " " + std::to_string(chapter) + " " +
                 std::to_string(verse) + " " + std::to_string(position) + "\n";
      }
    }
  }
  return lines;
}

VerseIndex TheIndex() {
  return *ParseVerseIndex(test::VerseIndexFile(IndexLines(), kLetters), kLetters, "t.verses");
}

TEST(TextRange, CoversTheLettersOfItsVerses) {
  const VerseIndex index = TheIndex();
  const struct {
    const char* range;
    TextRange letters;
  } cases[] = {
      {"Genesis", {1, 5000}},            // the first book starts at the first letter
      {"Leviticus", {12001, kLetters}},  // the last book ends at the text's last letter
      {"Genesis-Exodus", {1, 12000}},
      {"Exodus-Exodus", {5001, 12000}},
      {"exodus 3", {7001, 8000}},
      {"  Exodus   3 ", {7001, 8000}},
      {"Genesis 1-2", {1, 2000}},
      {"Exodus 3:2-4", {7101, 7400}},
      {"Exodus 2:10-3:1", {6901, 7100}},
      {"Exodus 7:10", {11901, 12000}},  // the last verse of a book
      {"Leviticus 8:10", {19901, kLetters}},
  };
  for (const auto& c : cases) {
    const Expected<TextRange> range = FindTextRange(index, kLetters, c.range);
    ASSERT_TRUE(range) << c.range << ": " << range.error();
    EXPECT_EQ(*range, c.letters) << c.range;
  }
}

TEST(TextRange, RefusesWhatTheIndexDoesNotHoldInOneSentence) {
  const VerseIndex index = TheIndex();
  const std::string not_a_range =
      " is no range: name a book (Genesis), a run of books (Genesis-Deuteronomy), a chapter "
      "(Isaiah 53) or a run of verses (Exodus 20:1-17).";
  const struct {
    const char* range;
    std::string says;
  } cases[] = {
      {"Numbers",
       "The verse index holds no book \"Numbers\"; it holds Genesis, Exodus and Leviticus."},
      {"Genesis-Numbers",
       "The verse index holds no book \"Numbers\"; it holds Genesis, Exodus and Leviticus."},
      {"Genesis 6",
       "The verse index holds no Genesis 6; the last chapter of Genesis it holds is 5."},
      {"Genesis 6:1",
       "The verse index holds no Genesis 6; the last chapter of Genesis it holds is 5."},
      {"Genesis 1:11",
       "The verse index holds no Genesis 1:11; the last verse of Genesis 1 it holds is 10."},
      {"Exodus-Genesis",
       "The range \"Exodus-Genesis\" runs backwards: Genesis comes before Exodus in the text."},
      {"Exodus 3:4-2",
       "The range \"Exodus 3:4-2\" runs backwards: Exodus 3:2 comes before Exodus 3:4 in the "
       "text."},
      {"", "\"\"" + not_a_range},
      {"Genesis 1:", "\"Genesis 1:\"" + not_a_range},
      {"Genesis x", "\"Genesis x\"" + not_a_range},
      {"Genesis 0", "\"Genesis 0\"" + not_a_range},
      {"Genesis -1", "\"Genesis -1\"" + not_a_range},
      {"-Genesis", "\"-Genesis\"" + not_a_range},
      {"Genesis 1-2:3", "\"Genesis 1-2:3\"" + not_a_range},
      {"Genesis 1:2-", "\"Genesis 1:2-\"" + not_a_range},
      {"Genesis 99999999999", "\"Genesis 99999999999\"" + not_a_range},
  };
  for (const auto& c : cases) {
    const Expected<TextRange> range = FindTextRange(index, kLetters, c.range);
    ASSERT_FALSE(range) << c.range;
    EXPECT_EQ(range.error(), c.says);
  }
}

// Book names match with ASCII letters' case ignored, at both ends of the alphabet, and nothing
// else: the signs 32 places from a capital's neighbours (@ and `, [ and {) stay apart. The
// last verse starts on the text's last letter.
TEST(TextRange, BookNamesMatchWhateverTheCaseOfTheirLetters) {
  const VerseIndex index = *ParseVerseIndex(
      test::VerseIndexFile("Amos 1 1 1\nZechariah 1 1 41\nodes@[ 1 1 81\nodes@[ 1 2 100\n", 100),
      100, "t.verses");
  const struct {
    const char* range;
    TextRange letters;
  } held[] = {
      {"amos", {1, 40}},       {"AMOS", {1, 40}},          {"zechariah", {41, 80}},
      {"ZECHARIAH", {41, 80}}, {"zEcHaRiAh 1", {41, 80}},  {"aMOS-zECHARIAH", {1, 80}},
      {"ODES@[", {81, 100}},   {"Odes@[ 1:2", {100, 100}},
  };
  for (const auto& c : held) {
    const Expected<TextRange> range = FindTextRange(index, 100, c.range);
    ASSERT_TRUE(range) << c.range << ": " << range.error();
    EXPECT_EQ(*range, c.letters) << c.range;
  }
  for (const char* other : {"Amos_", "Amo", "zechariahs", "odes`[", "odes@{", "odes`{"}) {
    EXPECT_FALSE(FindTextRange(index, 100, other)) << other;
  }
}

// The text of TheIndex, its letters drawn from alef to dalet, with one find of the word planted
// across the start of Exodus (position 5001) and one ending on Exodus's last letter.
struct RangeFixture {
  RangeFixture() : letters(static_cast<std::size_t>(kLetters), kAlef) {
    std::mt19937 random(53);
    letters = test::RandomText(letters.size(), 4, random);
    Plant(4999, 3);           // 4999, 5002, 5005, 5008: straddles the start of Exodus
    Plant(12000 - 3 * 7, 7);  // its last letter is Exodus's last
    data_file = dir.Write("Made.DSF", DataFileBytes(letters));
    dir.Write("Made.verses", test::VerseIndexFile(IndexLines(), kLetters));
  }
  void Plant(std::int64_t start, std::int64_t skip) {
    for (std::size_t i = 0; i < word.size(); ++i) {
      letters[static_cast<std::size_t>(start - 1 + static_cast<std::int64_t>(i) * skip)] = word[i];
    }
  }

  const std::u16string word = {kAlef, test::kBet, test::kGimel, test::kDalet};
  std::u16string letters;
  TempDir dir;
  std::filesystem::path data_file;
};

class RangeRecorder : public FindSink {
 public:
  void Begin(const Text& /*text*/, std::u16string_view /*target*/, TextRange range) override {
    searched = range;
  }
  bool Take(const Find& find) override {
    finds.emplace_back(find.skip, find.position);
    return true;
  }
  void SkipDone(std::int32_t skip, std::int64_t start_positions, std::size_t /*finds*/) override {
    starts.emplace_back(skip, start_positions);
  }
  TextRange searched;
  std::vector<std::pair<std::int32_t, std::int32_t>> finds;
  std::vector<std::pair<std::int32_t, std::int64_t>> starts;
};

// The finds of the direct scan over the whole text whose every letter lies in `range`.
std::vector<std::pair<std::int32_t, std::int32_t>> FindsInside(std::u16string_view letters,
                                                               std::u16string_view word,
                                                               TextRange range, int max_skip) {
  std::vector<std::pair<std::int32_t, std::int32_t>> inside;
  for (std::int32_t skip = 1; skip <= max_skip; ++skip) {
    for (const std::int32_t signed_skip : {-skip, skip}) {
      std::vector<std::int32_t> finds;
      DirectScan(letters, word, signed_skip, finds);
      for (const std::int32_t position : finds) {
        const std::int64_t last = position + std::int64_t{signed_skip} * 3;
        if (range.Holds(position) && range.Holds(last)) {
          inside.emplace_back(signed_skip, position);
        }
      }
    }
  }
  return inside;
}

TEST(SearchInRange, FindsOnlyWhatLiesWhollyInsideAtWholeTextPositions) {
  RangeFixture fixture;
  SearchOptions options;
  options.any_length = true;
  options.both_directions = true;
  options.in = "Exodus";
  // Exodus has 7000 letters: skips up to 700 are allowed.
  FakeWindow window(fixture.word, u"1", u"700");
  RangeRecorder sink;
  ASSERT_EQ(RunSearch(window, fixture.data_file, sink, options), RunOutcome::kDone);
  EXPECT_TRUE(window.messages.empty()) << window.messages.front();
  EXPECT_EQ(sink.searched, (TextRange{5001, 12000}));

  const std::vector<std::pair<std::int32_t, std::int32_t>> expected =
      FindsInside(fixture.letters, fixture.word, {5001, 12000}, 700);
  EXPECT_EQ(sink.finds, expected);
  // The planted find at the range's end counts; the one across its start does not, though the
  // whole text has it.
  const auto has = [](const auto& finds, std::pair<std::int32_t, std::int32_t> find) {
    return std::find(finds.begin(), finds.end(), find) != finds.end();
  };
  EXPECT_TRUE(has(sink.finds, std::make_pair(7, 12000 - 21)));
  EXPECT_FALSE(has(sink.finds, std::make_pair(3, 4999)));
  EXPECT_TRUE(
      has(FindsInside(fixture.letters, fixture.word, {1, kLetters}, 3), std::make_pair(3, 4999)));
  // The start positions at a skip are the range's own.
  ASSERT_FALSE(sink.starts.empty());
  EXPECT_EQ(sink.starts.front(), std::make_pair(-1, std::int64_t{7000 - 3}));
  EXPECT_EQ(sink.starts.back(), std::make_pair(700, std::int64_t{7000 - 3 * 700}));
}

TEST(SearchInRange, TheSkipLimitIsTheRangesAndABadRangeEndsTheRun) {
  RangeFixture fixture;
  SearchOptions options;
  options.any_length = true;
  options.both_directions = true;
  options.in = "Exodus 3:1-5";  // 500 letters: a skip above 50 is too big
  FakeWindow window(fixture.word, u"1", u"51");
  RangeRecorder sink;
  ASSERT_EQ(RunSearch(window, fixture.data_file, sink, options), RunOutcome::kSkipsRefused);
  EXPECT_EQ(window.messages,
            std::vector<std::string>{"MAX must be a whole number from 1 to 50 (the largest skip in "
                                     "a text of 500 letters is a tenth of them, 50), not \"51\""});
  EXPECT_TRUE(sink.finds.empty());
  FakeWindow at_the_limit(fixture.word, u"1", u"50");
  ASSERT_EQ(RunSearch(at_the_limit, fixture.data_file, sink, options), RunOutcome::kDone);
  EXPECT_TRUE(at_the_limit.messages.empty());
  EXPECT_EQ(sink.finds, FindsInside(fixture.letters, fixture.word, {7001, 7500}, 50));

  options.in = "Numbers";
  FakeWindow refused(fixture.word, u"1", u"5");
  EXPECT_EQ(RunSearch(refused, fixture.data_file, sink, options), RunOutcome::kLoadFailed);
  EXPECT_EQ(refused.messages, std::vector<std::string>{"The verse index holds no book "
                                                       "\"Numbers\"; it holds Genesis, Exodus "
                                                       "and Leviticus."});
}

}  // namespace
}  // namespace quorel
