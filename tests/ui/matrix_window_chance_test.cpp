// SPDX-License-Identifier: GPL-3.0-or-later
// A best matrix in the matrix window says it was chosen from the key's finds, and its test
// against chance is the control study of quorel-study cluster: the same p for the same seed, a
// place that says "not yet tested" until a study has run to its end, a stopped study INCOMPLETE
// and without a p, and the pictures exported saying the same.
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <string>
#include <vector>

#include "cluster/cluster_study.h"
#include "matrix/matrix_text.h"
#include "program_runner.h"
#include "random_text.h"
#include "tests/ui/matrix_window_fixture.h"
#include "text/utf.h"
#include "ui/cluster_chance_test.h"

namespace quorel::test {
namespace {

// The text of every <text> element of an SVG picture, a blank between them.
std::string DrawnText(const std::string& svg) {
  std::string drawn;
  for (std::size_t at = svg.find("<text"); at != std::string::npos; at = svg.find("<text", at)) {
    const std::size_t start = svg.find('>', at) + 1;
    at = svg.find("</text>", start);
    drawn += svg.substr(start, at - start) + " ";
  }
  return drawn;
}

// The value of the number `key` in a JSON object written on one line.
double JsonNumber(const std::string& json, const std::string& key) {
  const std::size_t at = json.find("\"" + key + "\":");
  EXPECT_NE(at, std::string::npos) << key << " in " << json;
  return at == std::string::npos ? -1 : std::stod(json.substr(at + key.size() + 3));
}

class MatrixWindowChanceTest : public MatrixWindowWordsTest {
 protected:
  ClusterChanceTest* Chance() { return Panel()->Chance(); }
  void WaitUntilTested() {
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Chance()->IsRunning(); }, 120000));
  }
  std::string ExportedText(const std::string& name) {
    const std::filesystem::path file = dir_.path() / name;
    EXPECT_TRUE(window_->ExportTo(QString::fromStdString(file.string())));
    return DrawnText(ReadFile(file));
  }
};

TEST_F(MatrixWindowChanceTest, TheBestMatrixIsTestedAsQuorelStudyClusterTestsIt) {
  // Final kafs in the text, which the window reads as kaf: the same as --fold-finals. Four
  // copies of the letters, so that skips up to 1000 lie within a tenth of the text, as
  // quorel-study asks.
  std::u16string letters = letters_ + letters_ + letters_ + letters_;
  for (char16_t& letter : letters) {
    if (letter == u'\u05DB') {
      letter = u'\u05DA';
    }
  }
  Put(letters, kKey, kKeyStart, kKeySkip);
  Put(letters, kNear, 1003, 21);
  Put(letters, kFar, 1088, -18);
  Write(letters);
  Open(kKey, kKeySkip, kKeyStart);
  window_->AddWord(QString::fromStdU16String(kNear));
  window_->AddWord(QString::fromStdU16String(kFar));
  WaitUntilShown();
  Click("findBestButton");
  WaitUntilSearched();
  ASSERT_FALSE(Panel()->Clusters().empty());

  // Beside the best matrix: what it was chosen from, and that it is not yet tested.
  const MatrixText text(letters);
  const std::size_t key_finds =
      CollectClusterWords(text.Folded(), kKey, {2, 1000, true}, {kNear, kFar}, {2, 1000, true})
          .key_finds.size();
  const QString chosen =
      QStringLiteral(
          "Chosen as the most compact of %1 key finds (skips \u00B12..1000): the "
          "numbers expected by chance in its legend describe this matrix after that "
          "choice, so they do not test chance.")
          .arg(key_finds);
  EXPECT_TRUE(Panel()->Status().endsWith(chosen)) << Panel()->Status().toStdString();
  EXPECT_EQ(Chance()->Verdict(), "Not yet tested against chance.");
  EXPECT_EQ(window_->Notes(),
            (PictureNotes{
                QStringLiteral("Best matrix 1 of %1. ").arg(Panel()->Clusters().size()) + chosen,
                "Not yet tested against chance."}));
  std::string drawn = ExportedText("untested.svg");
  EXPECT_NE(drawn.find("so they do not test chance."), std::string::npos) << drawn;
  EXPECT_NE(drawn.find("Not yet tested against chance."), std::string::npos) << drawn;

  window_->findChild<QSpinBox*>("chanceControls")->setValue(19);
  window_->findChild<QSpinBox*>("chanceSeed")->setValue(3);
  Click("testChanceButton");
  EXPECT_TRUE(Chance()->IsRunning());
  EXPECT_TRUE(window_->findChild<QPushButton*>("stopChanceButton")->isEnabled());
  WaitUntilTested();
  ASSERT_TRUE(Chance()->Result().has_value()) << Chance()->Verdict().toStdString();

  const std::string command = "cluster --fold-finals --json --data " + data_file_.string() + " " +
                              Utf16ToUtf8(kKey) + " 2 1000 --both --also " + Utf16ToUtf8(kNear) +
                              " --also " + Utf16ToUtf8(kFar) + " --controls 19 --seed 3";
  const ProgramOutcome study = test::Run(Call(QUOREL_STUDY_PROGRAM, Words(command)));
  ASSERT_EQ(study.status, 0) << study.err;
  EXPECT_EQ(Chance()->Result()->p, JsonNumber(study.out, "p"));
  EXPECT_EQ(Chance()->Result()->as_extreme, JsonNumber(study.out, "at_most_as_small"));
  EXPECT_EQ(Chance()->Result()->controls, 19);

  const QString verdict = Chance()->Verdict();
  EXPECT_TRUE(verdict.startsWith(QStringLiteral("Tested against chance: p = ")))
      << verdict.toStdString();
  EXPECT_TRUE(verdict.contains(QString::fromLatin1(kClusterPMeaning)));  // what p does not mean
  EXPECT_TRUE(verdict.contains(QStringLiteral("over 19 letter-shuffled controls (seed 3)")));
  EXPECT_FALSE(verdict.contains(QStringLiteral("Not yet tested")));
  EXPECT_EQ(window_->Notes().at(1), verdict);
  drawn = ExportedText("tested.svg");
  EXPECT_NE(drawn.find("Tested against chance: p = "), std::string::npos) << drawn;

  // Other words: the verdict was for the words before.
  window_->AddWord(QStringLiteral(u"\u05D0\u05D1"));
  WaitUntilShown();
  EXPECT_EQ(Chance()->Verdict(), "Not yet tested against chance.");
  EXPECT_FALSE(Chance()->Result().has_value());
  EXPECT_FALSE(window_->findChild<QPushButton*>("testChanceButton")->isEnabled());
}

TEST_F(MatrixWindowChanceTest, AStoppedStudyIsIncompleteAndGivesNoP) {
  // A long study: a two-letter key and two-letter words, each with thousands of finds.
  Write(RandomText(60000, 17, 5));
  const std::u16string key = letters_.substr(99, 2);
  Open(key, 1, 100);
  window_->AddWord(QString::fromStdU16String(letters_.substr(200, 2)));
  window_->AddWord(QString::fromStdU16String(letters_.substr(300, 2)));
  WaitUntilShown();
  SetSkips(1, 60);
  Click("findBestButton");
  WaitUntilSearched();
  ASSERT_FALSE(Panel()->Clusters().empty()) << Panel()->Status().toStdString();

  window_->findChild<QSpinBox*>("chanceControls")->setValue(100000);
  Click("testChanceButton");
  auto* progress = window_->findChild<QProgressBar*>("chanceProgress");
  ASSERT_TRUE(QTest::qWaitFor([&] { return progress->value() > 0; }, 60000));
  EXPECT_EQ(progress->maximum(), 100000);
  Click("stopChanceButton");
  WaitUntilTested();
  const QString verdict = Chance()->Verdict();
  EXPECT_TRUE(
      verdict.startsWith(QStringLiteral("INCOMPLETE: the control study was stopped after ")))
      << verdict.toStdString();
  EXPECT_TRUE(verdict.contains(QStringLiteral(" of 100000 controls, so it gives no p-value")));
  EXPECT_FALSE(verdict.contains(QStringLiteral("p =")));
  EXPECT_FALSE(Chance()->Result().has_value());
  EXPECT_EQ(window_->Notes().at(1), verdict);
  const std::string drawn = ExportedText("stopped.svg");
  EXPECT_NE(drawn.find("INCOMPLETE"), std::string::npos) << drawn;

  // A search stopped before its end has no best to test.
  SetSkips(1, 3000);
  Click("findBestButton");
  Click("stopClusterButton");
  WaitUntilSearched();
  EXPECT_FALSE(window_->findChild<QPushButton*>("testChanceButton")->isEnabled());
  EXPECT_TRUE(Chance()->Verdict().startsWith(QStringLiteral("Not yet tested against chance")));

  // Closed while a study runs: the window stops it and goes.
  SetSkips(1, 20);
  Click("findBestButton");
  WaitUntilSearched();
  ASSERT_FALSE(Panel()->Clusters().empty());
  Click("testChanceButton");
  ASSERT_TRUE(Chance()->IsRunning());
  window_->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window_.isNull());
}

}  // namespace
}  // namespace quorel::test
