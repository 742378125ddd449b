// SPDX-License-Identifier: GPL-3.0-or-later
// The matrix window's search for the best matrix and its dictionary words, on texts the tests
// write: the clusters opened one by one are the engine's; the search runs off the window's thread,
// stops at the user's word, and is no harm when the window closes meanwhile; a word list's words
// standing in the matrix are marked as quorel-matrix --dictionary marks them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QXmlStreamReader>
#include <algorithm>
#include <string>
#include <vector>

#include "cluster/cluster_matrix.h"
#include "cluster/cluster_search.h"
#include "matrix/dictionary_words.h"
#include "matrix/matrix_plain_text.h"
#include "random_text.h"
#include "tests/ui/matrix_window_fixture.h"
#include "ui/cluster_panel.h"
#include "ui/matrix_window.h"

namespace quorel::test {
namespace {

TEST_F(MatrixWindowWordsTest, OpensTheEnginesBestClustersOneByOne) {
  Open(kKey, kKeySkip, kKeyStart);
  window_->AddWord(QString::fromStdU16String(kNear));
  window_->AddWord(QString::fromStdU16String(kFar));
  WaitUntilShown();
  Click("findBestButton");
  WaitUntilSearched();

  // The engine's own search over the same skips: the key ±2..1000, the others the same.
  const MatrixText text(letters_);
  const ClusterWords words =
      CollectClusterWords(text.Folded(), kKey, {2, 1000, true}, {kNear, kFar}, {2, 1000, true});
  const std::vector<Cluster> best = BestClusters(words, kDefaultClusterTop);
  ASSERT_GE(best.size(), 2U);
  EXPECT_EQ(best[0].key, (SkipFind{kKeyStart, kKeySkip}));  // the planted cluster
  EXPECT_EQ(Panel()->Clusters(), best);

  const auto expect_open = [&](std::size_t k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Panel()->Current(), static_cast<int>(k));
    ExpectSameMatrix(*window_->Shown(),
                     BuildMatrix(text, ClusterMatrixRequest(best[k], kKey, {kNear, kFar})));
    EXPECT_TRUE(window_->windowTitle().endsWith(
        QStringLiteral("skip %1, position %2").arg(best[k].key.skip).arg(best[k].key.start)));
    EXPECT_TRUE(Panel()->Status().startsWith(
        QStringLiteral("Best matrix %1 of %2: ").arg(k + 1).arg(best.size())));
  };
  expect_open(0);
  Click("nextClusterButton");
  WaitUntilShown();
  expect_open(1);
  Click("previousClusterButton");
  WaitUntilShown();
  expect_open(0);

  // Another row width leaves the cluster for the rows around its key find; other words drop the
  // clusters, which were found for the words before.
  window_->SetRowWidth(10);
  WaitUntilShown();
  EXPECT_EQ(window_->Shown()->row_width, 10);
  EXPECT_EQ(window_->Shown()->words[0].finds.front(), (MatrixFind{kKeySkip, kKeyStart, 5}));
  window_->AddWord(QStringLiteral(u"\u05D0\u05D1"));
  WaitUntilShown();
  EXPECT_TRUE(Panel()->Clusters().empty());
  EXPECT_EQ(Panel()->Status(), "The words changed: find the best matrix again.");
}

TEST_F(MatrixWindowWordsTest, SaysWhichWordHasNoFindAndWhatIsMissing) {
  Open(kKey, kKeySkip, kKeyStart);
  Click("findBestButton");
  EXPECT_EQ(Panel()->Status(), "Add at least one other word to the list first.");
  EXPECT_FALSE(Panel()->IsSearching());

  // Tav never stands in the text.
  const std::u16string missing{kTav, kTav, kTav};
  window_->AddWord(QString::fromStdU16String(missing));
  WaitUntilShown();
  SetSkips(3, 40);
  window_->findChild<QCheckBox*>("clusterBoth")->setChecked(false);
  Click("findBestButton");
  WaitUntilSearched();
  EXPECT_EQ(Panel()->Status(),
            QStringLiteral(u"No cluster: \u05EA\u05EA\u05EA has no find at skips \u00B13..40."));
  EXPECT_TRUE(Panel()->Clusters().empty());
}

TEST_F(MatrixWindowWordsTest, SearchesOffTheWindowsThreadStopsAndEndsWithTheWindow) {
  // A long search: a two-letter key and two-letter words, each with tens of thousands of finds.
  Write(RandomText(200000, 17, 5));
  const std::u16string key = letters_.substr(99, 2);
  Open(key, 1, 100);
  window_->AddWord(QString::fromStdU16String(letters_.substr(200, 2)));
  window_->AddWord(QString::fromStdU16String(letters_.substr(300, 2)));
  WaitUntilShown();
  SetSkips(1, 300);
  const Matrix* before = window_->Shown();
  Click("findBestButton");
  // The click is back at once: the search runs on, nothing is opened yet, and the window keeps
  // building its matrices meanwhile.
  EXPECT_TRUE(Panel()->IsSearching());
  EXPECT_TRUE(Panel()->Clusters().empty());
  EXPECT_EQ(window_->Shown(), before);
  EXPECT_FALSE(window_->findChild<QPushButton*>("findBestButton")->isEnabled());
  window_->SetRowWidth(7);
  WaitUntilShown();
  EXPECT_EQ(window_->Shown()->row_width, 7);

  Click("stopClusterButton");
  WaitUntilSearched();
  EXPECT_TRUE(Panel()->Status().contains(QLatin1String("Stopped")))
      << Panel()->Status().toStdString();

  // Closed while searching: the window stops its search and goes.
  Click("findBestButton");
  ASSERT_TRUE(Panel()->IsSearching());
  window_->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window_.isNull());
}

TEST_F(MatrixWindowWordsTest, MarksTheWordListsWordsInTheMatrix) {
  // A word of the list planted inside the matrix, another that the text lacks.
  const std::u16string planted{Letter(0), Letter(17), Letter(18), Letter(20), Letter(2)};
  std::u16string letters = letters_;
  Put(letters, planted, 1006, 1);
  Write(letters);
  const std::u16string absent{kTav, kTav, kTav, kTav};
  const std::filesystem::path list = dir_.Write(
      "words.txt", Utf16ToUtf8(planted + u"\n" + absent + u"\n" + kNear + u"\n\u05D0\u05D1\n"));
  Open(kKey, kKeySkip, kKeyStart);
  window_->MarkDictionaryWords(list);
  WaitUntilShown();

  const MatrixText text(letters_);
  MatrixRequest request;
  request.word = kKey;
  request.find = {kKeySkip, kKeyStart, 5};
  const DictionaryMatrix expected = BuildDictionaryMatrix(
      text, request, PrepareWordList(ReadFile(list), kDefaultDictionaryLetters));
  ExpectSameMatrix(*window_->Shown(), expected.matrix);
  EXPECT_EQ(window_->DictionaryText().toStdString() + "\n",
            DictionaryPlainText(expected.found, expected.list_expected).substr(1));
  // The picture and its exports keep what the whole list comes to.
  const QString summary =
      QString::fromStdString(DictionarySummary(expected.found, expected.list_expected)) + ".";
  EXPECT_EQ(window_->Notes(), PictureNotes{summary});
  const std::filesystem::path svg = dir_.path() / "list.svg";
  ASSERT_TRUE(window_->ExportTo(QString::fromStdString(svg.string())));
  QString drawn;
  QFile file(QString::fromStdString(svg.string()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text")) {
      drawn += xml.readElementText() + QLatin1Char(' ');
    }
  }
  EXPECT_TRUE(drawn.simplified().contains(summary)) << drawn.toStdString();
  ASSERT_GE(window_->Shown()->words.size(), 2U);
  EXPECT_EQ(window_->Shown()->words[1].word, planted);  // the longest first
  EXPECT_NE(std::find(window_->Shown()->words[1].finds.begin(),
                      window_->Shown()->words[1].finds.end(), (MatrixFind{1, 1006, 5})),
            window_->Shown()->words[1].finds.end());

  // Marked from every later matrix on, until unmarked.
  window_->SetRowWidth(30);
  WaitUntilShown();
  EXPECT_EQ(window_->Shown()->words[1].word, planted);
  Click("unmarkDictionaryButton");
  WaitUntilShown();
  EXPECT_EQ(window_->Shown()->words.size(), 1U);
  EXPECT_TRUE(window_->DictionaryText().isEmpty());

  // A list that cannot be read marks nothing and says why; the matrix stays.
  window_->MarkDictionaryWords(dir_.path());
  WaitUntilShown();
  EXPECT_EQ(window_->Shown()->words.size(), 1U);
  EXPECT_TRUE(window_->Status().startsWith(
      QStringLiteral("No words marked: the word list %1 is not a readable file")
          .arg(QString::fromStdString(dir_.path().string()))))
      << window_->Status().toStdString();
  EXPECT_FALSE(window_->findChild<QPushButton*>("unmarkDictionaryButton")->isEnabled());
}

}  // namespace
}  // namespace quorel::test
