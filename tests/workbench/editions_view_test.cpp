// SPDX-License-Identifier: GPL-3.0-or-later
// A second edition in the workbench: each find kept or broken as quorel-search --compare says,
// and the differences by book as quorel-study editions counts them.
#include <gtest/gtest.h>

#include <QTest>
#include <QTreeWidget>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "program_runner.h"
#include "random_text.h"
#include "temp_dir.h"
#include "tests/study/study_texts.h"
#include "text/utf.h"
#include "workbench/editions_finds.h"
#include "workbench/editions_view.h"

namespace quorel::test {
namespace {

// 6000 letters in verses of 60 make 100 verses. Starts up to 3000 fall in Genesis 1 and the rest
// in Exodus 1.
constexpr std::int64_t kLetters = 6000;
constexpr std::int64_t kVerseLetters = 60;
// The second edition: a letter changed in Genesis, one left out and one added in Exodus.
constexpr std::int64_t kChanged = 700;
// These positions are 1-based, so SetUp edits the string at index position - 1.
constexpr std::int64_t kLeftOut = 3500;
constexpr std::int64_t kAdded = 5000;

// A verse every 60 letters, Genesis 1 in the first half and Exodus 1 in the second, at the
// positions `shift` gives each verse start.
template <class Shift>
std::string VerseLines(Shift shift) {
  std::string lines;
  for (std::int64_t start = 1; start <= kLetters; start += kVerseLetters) {
    // Verse numbers restart in Exodus. Start 2941 gives 2941 / 60 + 1 = Genesis 1:50, and start
    // 3001 gives (3001 - 3000) / 60 + 1 = Exodus 1:1.
    const bool genesis = start <= kLetters / 2;
    const std::int64_t verse = (genesis ? start : start - kLetters / 2) / kVerseLetters + 1;
    lines += std::string(genesis ? "Genesis" : "Exodus") + " 1 " + std::to_string(verse) + " " +
             std::to_string(shift(start)) + "\n";
  }
  return lines;
}

class EditionsViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::u16string a = RandomText(kLetters, 6, 11);
    std::u16string b = a;
    // Picks Letter(1) when the letter is Letter(0) and Letter(0) otherwise, so position 700 always
    // differs between the editions.
    b[kChanged - 1] = a[kChanged - 1] == Letter(0) ? Letter(1) : Letter(0);
    // Inserting before erasing lets both indices count in the first edition's positions. Erasing
    // first would put the added letter one place later in those terms.
    b.insert(static_cast<std::size_t>(kAdded - 1), 1, Letter(2));
    b.erase(static_cast<std::size_t>(kLeftOut - 1), 1);
    question_.text = dir_.Write("text.DSF", DataFileBytes(a));
    // The first edition's verses start where VerseLines puts them, unshifted.
    dir_.Write("text.verses",
               VerseIndexFile(VerseLines([](std::int64_t p) { return p; }), kLetters));
    question_.second_edition = dir_.Write("other.DSF", DataFileBytes(b));
    // Second-edition verse starts move back one after the left-out letter and forward one from the
    // added letter. For example 3541 → 3540, 4981 → 4980 and 5041 → 5041.
    dir_.Write("other.verses", VerseIndexFile(VerseLines([](std::int64_t p) {
                                                return p - (p > kLeftOut) + (p >= kAdded);
                                              }),
                                              kLetters));
  }

  // Runs the named program with the temporary folder as its working directory and returns its
  // status and output.
  ProgramOutcome Program(const char* program, const std::vector<std::string>& arguments) const {
    return test::Run(Call(program, arguments, dir_.path()));
  }

  TempDir dir_;
  WorkbenchQuestion question_;
};

// quorel-search --json prints one JSON object per line, one line per find, with the find's fate in
// the second edition under "other". FollowIntoSecondEdition must agree with it on kept. For a kept
// find it must also agree on the new position and skip, and for a broken find on the number of
// differences.
TEST_F(EditionsViewTest, EachFindIsKeptOrBrokenAsQuorelSearchCompareSays) {
  const std::string word = Utf16ToUtf8(std::u16string{Letter(0), Letter(1), Letter(2)});
  const ProgramOutcome search =
      Program(QUOREL_SEARCH_PROGRAM, {"--json", "--data", question_.text.string(), "--compare",
                                      question_.second_edition.string(), word, "1", "400"});
  ASSERT_EQ(search.status, 0) << search.err;
  std::vector<Find> finds;
  std::vector<nlohmann::json> others;
  std::istringstream lines(search.out);
  for (std::string line; std::getline(lines, line);) {
    const nlohmann::json find = nlohmann::json::parse(line);
    // The third field, 3, is the searched word's length.
    finds.push_back(
        {find.at("skip").get<std::int32_t>(), find.at("position").get<std::int32_t>(), 3});
    others.push_back(find.at("other"));
  }
  const Expected<std::vector<FollowedFind>> followed = FollowIntoSecondEdition(question_, finds);
  ASSERT_TRUE(followed) << followed.error();
  ASSERT_EQ(followed->size(), finds.size());
  std::int64_t kept = 0;
  for (std::size_t k = 0; k < finds.size(); ++k) {
    SCOPED_TRACE("find at " + std::to_string(finds[k].position) + " skip " +
                 std::to_string(finds[k].skip));
    const FollowedFind& find = (*followed)[k];
    ASSERT_EQ(find.kept, others[k].at("kept").get<bool>());
    if (find.kept) {
      ++kept;
      EXPECT_EQ(find.position, others[k].at("position").get<std::int64_t>());
      EXPECT_EQ(find.skip, others[k].at("skip").get<std::int64_t>());
    } else {
      EXPECT_EQ(find.differences.size(), others[k].at("differences").size());
    }
  }
  // The fixture breaks some finds and keeps most, some of them at another skip.
  EXPECT_GT(kept, 0);
  EXPECT_LT(kept, static_cast<std::int64_t>(finds.size()));

  // Without a second edition, FollowIntoSecondEdition returns an error instead of finds.
  WorkbenchQuestion alone = question_;
  alone.second_edition.clear();
  EXPECT_FALSE(FollowIntoSecondEdition(alone, finds));
}

// The view compares the editions in the background. The three edits must read as "3 differences"
// and as three child rows across the books. Each book row's columns must equal quorel-study
// editions' book, only_in_a, only_in_b and changed, in the same order.
TEST_F(EditionsViewTest, TheViewListsTheDifferencesByBookAsQuorelStudyEditionsCounts) {
  EditionsView view;
  view.show();
  view.Compare(question_);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !view.IsLoading(); }, 60000));
  ASSERT_NE(view.Comparison(), nullptr) << view.Said().toStdString();
  EXPECT_NE(view.Said().indexOf(QStringLiteral("3 differences")), -1) << view.Said().toStdString();

  const ProgramOutcome editions =
      Program(QUOREL_STUDY_PROGRAM,
              {"editions", "--json", question_.text.string(), question_.second_edition.string()});
  ASSERT_EQ(editions.status, 0) << editions.err;
  const nlohmann::json books = nlohmann::json::parse(editions.out).at("books");
  const QTreeWidget* tree = view.Differences();
  ASSERT_EQ(tree->topLevelItemCount(), static_cast<int>(books.size()));
  int listed = 0;
  for (int k = 0; k < tree->topLevelItemCount(); ++k) {
    const QTreeWidgetItem* item = tree->topLevelItem(k);
    const nlohmann::json& book = books[static_cast<std::size_t>(k)];
    EXPECT_EQ(item->text(0).toStdString(), book.at("book").get<std::string>());
    EXPECT_EQ(item->text(1).toLongLong(), book.at("only_in_a").get<std::int64_t>());
    EXPECT_EQ(item->text(2).toLongLong(), book.at("only_in_b").get<std::int64_t>());
    EXPECT_EQ(item->text(3).toLongLong(), book.at("changed").get<std::int64_t>());
    listed += item->childCount();
  }
  EXPECT_EQ(listed, 3);

  // A second edition that is not there: one sentence, and the view is empty.
  WorkbenchQuestion missing = question_;
  // A missing file yields no comparison and a message naming it. The tree, still the same widget
  // the pointer names, is emptied.
  missing.second_edition = dir_.path() / "absent.DSF";
  view.Compare(missing);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !view.IsLoading(); }, 60000));
  EXPECT_EQ(view.Comparison(), nullptr);
  EXPECT_NE(view.Said().indexOf(QStringLiteral("absent.DSF")), -1) << view.Said().toStdString();
  EXPECT_EQ(tree->topLevelItemCount(), 0);
}

}  // namespace
}  // namespace quorel::test
