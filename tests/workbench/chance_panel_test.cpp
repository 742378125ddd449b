// SPDX-License-Identifier: GPL-3.0-or-later
// "Is it chance?" in the workbench shows what quorel-study prints for the same question and seed:
// the count, pair and cluster studies' reports word for word and their histograms byte for byte,
// with letter and verse shuffles and a range of verses; a study stopped early says INCOMPLETE and
// gives no p-value.
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "plot/plot_drawing.h"
#include "program_runner.h"
#include "random_text.h"
#include "temp_dir.h"
#include "tests/study/study_texts.h"
#include "text/utf.h"
#include "workbench/chance_best_matrix.h"
#include "workbench/chance_panel.h"

namespace quorel::test {
namespace {

// kLetters is the random text's length and kVerseLetters the letters per verse, so VerseLines
// writes 20000 / 50 = 400 verses.
constexpr std::int64_t kLetters = 20000;
constexpr std::int64_t kVerseLetters = 50;

// Builds a word from letter indices through Letter and hands it back as UTF-8, the form both the
// panel's question words and quorel-study's arguments take here.
std::string Word(std::initializer_list<int> letters) {
  std::u16string word;
  for (const int letter : letters) {
    word.push_back(Letter(letter));
  }
  return Utf16ToUtf8(word);
}

// Genesis 1:1 to 1:400, a verse every 50 letters.
std::string VerseLines() {
  std::string lines;
  // Verse n starts at (n-1)*50+1: verse 1 at 1, verse 2 at 51. The loop stops after verse 400,
  // whose start 19951 leaves it ending at letter 20000.
  for (std::int64_t verse = 1; verse * kVerseLetters <= kLetters; ++verse) {
    lines += "Genesis 1 " + std::to_string(verse) + " " +
             std::to_string((verse - 1) * kVerseLetters + 1) + "\n";
  }
  return lines;
}

// Describes one study twice: once as the panel's question (words, skips, direction, shuffle kind
// and optional verse range), and once as the same study on quorel-study's command line.
struct ChanceCase {
  const char* name;
  std::vector<std::string> words;
  std::int64_t min_skip;
  std::int64_t max_skip;
  bool both;
  ControlKind kind;
  std::string range;
  std::vector<std::string> study_arguments;  // quorel-study's, before --data and the controls
};

class ChancePanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // text.verses shares the data file's stem, the name VerseIndexPathFor gives for text.DSF. The
    // verse-shuffle and range cases depend on that index.
    data_ = dir_.Write("text.DSF", DataFileBytes(RandomText(kLetters, 8, 7)));
    dir_.Write("text.verses", VerseIndexFile(VerseLines(), kLetters));
    panel_.show();
  }

  // The other words get the key's skip range, matching the study arguments below, which give a
  // single range.
  WorkbenchQuestion QuestionOf(const ChanceCase& c) const {
    WorkbenchQuestion question;
    question.text = data_;
    question.range = c.range;
    question.words = c.words;
    question.min_skip = c.min_skip;
    question.max_skip = c.max_skip;
    question.min_other_skip = c.min_skip;
    question.max_other_skip = c.max_skip;
    question.both_directions = c.both;
    return question;
  }

  // Keeps the event loop running until the panel no longer reports a study under way, for at most
  // 120000 ms.
  void WaitUntilDone() {
    ASSERT_TRUE(QTest::qWaitFor([this] { return !panel_.IsRunning(); }, 120000));
  }

  TempDir dir_;
  std::filesystem::path data_;
  ChancePanel panel_;
};

TEST_F(ChancePanelTest, ShowsWhatQuorelStudyPrintsForTheSameQuestionAndSeed) {
  const std::string a = Word({1, 2, 3});
  const std::string b = Word({4, 5, 6});
  const std::string key = Word({1, 3, 5, 7});
  const ChanceCase cases[] = {
      {"count", {a}, 1, 300, false, ControlKind::kLetters, "", {"count", a, "1", "300"}},
      {"count both ways, verses shuffled",
       {a},
       2,
       200,
       true,
       ControlKind::kVerses,
       "",
       {"count", a, "2", "200", "--both", "--kind", "verses"}},
      {"pair in a range",
       {a, b},
       1,
       100,
       false,
       ControlKind::kLetters,
       "Genesis 1:101-400",
       {"pair", a, b, "--min", "1", "--max", "100", "--in", "Genesis 1:101-400"}},
      {"cluster",
       {key, a, b},
       2,
       150,
       true,
       ControlKind::kLetters,
       "",
       {"cluster", key, "2", "150", "--both", "--also", a, "--also", b}},
  };
  for (const ChanceCase& c : cases) {
    SCOPED_TRACE(c.name);
    panel_.Ask(QuestionOf(c));
    EXPECT_EQ(panel_.Said(), QStringLiteral("Not yet tested against chance."));
    // 20 controls and seed 5, the same as the --controls 20 --seed 5 passed to quorel-study below.
    // This is why the panel's report must equal the program's output word for word.
    panel_.SetSettings({20, 5, c.kind});
    QTest::mouseClick(panel_.findChild<QPushButton*>(QStringLiteral("chanceRunButton")),
                      Qt::LeftButton);
    WaitUntilDone();
    ASSERT_TRUE(panel_.Verdict().has_value()) << panel_.Said().toStdString();
    const ChanceVerdict& verdict = *panel_.Verdict();
    ASSERT_TRUE(verdict.complete);
    ASSERT_TRUE(verdict.plot.has_value());

    std::vector<std::string> arguments = c.study_arguments;
    const std::filesystem::path picture = dir_.path() / "study.svg";
    // Data, controls, seed and plot file come after the study's own arguments, as the struct's
    // field comment says.
    arguments.insert(arguments.end(), {"--data", data_.string(), "--controls", "20", "--seed", "5",
                                       "--plot", picture.string()});
    const ProgramOutcome study = test::Run(Call(QUOREL_STUDY_PROGRAM, arguments, dir_.path()));
    ASSERT_EQ(study.status, 0) << study.err;
    // quorel-study ends its output with a newline that the verdict's report does not carry.
    EXPECT_EQ(verdict.report + "\n", study.out);
    EXPECT_EQ(panel_.Said().toStdString(), verdict.report);
    EXPECT_NE(verdict.report.find("p = "), std::string::npos);
    // The histogram: the picture quorel-study draws, and what p does not mean under it.
    const Expected<std::string> drawn = StudyPlotBytes(*verdict.plot, PictureFormat::kSvg);
    ASSERT_TRUE(drawn) << drawn.error();
    // The panel's histogram, drawn as SVG, must match the file quorel-study --plot wrote, byte for
    // byte.
    EXPECT_TRUE(*drawn == ReadFile(picture)) << "the histogram differs from quorel-study --plot's";
    EXPECT_NE(verdict.meaning.find("not the chance"), std::string::npos) << verdict.meaning;
    EXPECT_FALSE(panel_.findChild<QLabel*>(QStringLiteral("chanceHistogram"))->pixmap().isNull());
    // A best matrix shows the cluster study's rank and p, which its report gives too; no other
    // study tests a best matrix.
    const std::string best = BestMatrixChanceLine(verdict);
    // Only the cluster study gives a best matrix its line, quoting the rank from the plot's first
    // panel. Every other study leaves kNotYetTested.
    if (verdict.study == "cluster") {
      const std::string& rank = verdict.plot->panels.front().verdict;
      EXPECT_NE(verdict.report.find(rank), std::string::npos) << verdict.report;
      EXPECT_EQ(best.rfind("Tested against chance: " + rank, 0), 0U) << best;
      EXPECT_NE(best.find("not the chance"), std::string::npos) << best;
    } else {
      EXPECT_EQ(best, kNotYetTested);
    }
  }
  // With no verdict at all, the best matrix's line is also kNotYetTested.
  EXPECT_EQ(BestMatrixChanceLine(std::nullopt), kNotYetTested);
}

TEST_F(ChancePanelTest, AStudyStoppedEarlySaysIncompleteAndGivesNoPValue) {
  // A cluster study of many controls, each a whole search: it is still running when stopped.
  panel_.Ask(QuestionOf({"",
                         {Word({1, 3, 5, 7}), Word({1, 2, 3}), Word({4, 5, 6})},
                         2,
                         1500,
                         true,
                         ControlKind::kLetters,
                         "",
                         {}}));
  // 100000 controls, each a whole cluster search over skips 2..1500, keep the study running long
  // enough to be stopped. Waiting for the progress bar to pass zero makes the stop come after some
  // controls, so the verdict is partial rather than absent.
  panel_.SetSettings({100000, 1, ControlKind::kLetters});
  panel_.Run();
  ASSERT_TRUE(panel_.IsRunning());
  ASSERT_TRUE(QTest::qWaitFor(
      [this] {
        return panel_.findChild<QProgressBar*>(QStringLiteral("chanceProgress"))->value() > 0;
      },
      60000));
  QTest::mouseClick(panel_.findChild<QPushButton*>(QStringLiteral("chanceStopButton")),
                    Qt::LeftButton);
  WaitUntilDone();
  ASSERT_TRUE(panel_.Verdict().has_value());
  const ChanceVerdict& verdict = *panel_.Verdict();
  EXPECT_FALSE(verdict.complete);
  // A stopped study still yields a verdict, but its report starts with INCOMPLETE and it has no p,
  // plot, meaning or histogram picture.
  EXPECT_EQ(verdict.report.rfind("INCOMPLETE", 0), 0U) << verdict.report;
  EXPECT_EQ(panel_.Said().toStdString().find("p ="), std::string::npos) << verdict.report;
  EXPECT_FALSE(verdict.plot.has_value());
  EXPECT_TRUE(verdict.meaning.empty());
  EXPECT_EQ(BestMatrixChanceLine(verdict), kNotYetTested);
  EXPECT_TRUE(panel_.findChild<QLabel*>(QStringLiteral("chanceHistogram"))->pixmap().isNull());
}

// With no word, the run button is disabled. A run on the word "abc" fails with a message naming
// it, and one with the maximum skip set to the whole text length fails with a message mentioning
// MAX. Neither leaves a verdict, and the run button is enabled again afterwards.
TEST_F(ChancePanelTest, AQuestionThatCannotBeStudiedSaysWhyAndTheWindowStaysUsable) {
  WorkbenchQuestion question;
  question.text = data_;
  EXPECT_FALSE(
      panel_.findChild<QPushButton*>(QStringLiteral("chanceRunButton"))->isEnabled());  // no word
  question.words = {"abc"};
  panel_.Ask(question);
  panel_.Run();
  WaitUntilDone();
  EXPECT_FALSE(panel_.Verdict().has_value());
  EXPECT_NE(panel_.Said().indexOf(QStringLiteral("abc")), -1) << panel_.Said().toStdString();
  question.words = {Word({1, 2, 3})};
  question.max_skip = kLetters;  // beyond a tenth of the text
  panel_.Ask(question);
  panel_.Run();
  WaitUntilDone();
  EXPECT_FALSE(panel_.Verdict().has_value());
  EXPECT_NE(panel_.Said().indexOf(QStringLiteral("MAX")), -1) << panel_.Said().toStdString();
  EXPECT_TRUE(panel_.findChild<QPushButton*>(QStringLiteral("chanceRunButton"))->isEnabled());
}

}  // namespace
}  // namespace quorel::test
