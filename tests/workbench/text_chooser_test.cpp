// SPDX-License-Identifier: GPL-3.0-or-later
// The text chooser on Qt's offscreen platform: its ways in, an import off the window's thread
// with its progress and its stop, the list of the user's texts, damaged ones included, and an
// accessible name on every control.
#include "workbench/text_chooser.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <filesystem>
#include <string>

#include "support/sha256.h"
#include "temp_dir.h"
#include "user_texts_fixture.h"
#include "workbench/text_chooser_list.h"

// Lets QSignalSpy's stored QVariant arguments be read back with value<fs::path>() and
// value<ImportOutcome>().
Q_DECLARE_METATYPE(std::filesystem::path)
Q_DECLARE_METATYPE(quorel::ImportOutcome)

namespace quorel {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;

class TextChooserTest : public test::UserDataFolder {
 protected:
  // A chooser that takes the test's books for bibledit-data's Leningrad Codex (or `leningrad`).
  std::unique_ptr<TextChooser> MakeChooser(const fs::path& leningrad = {}) {
    // With no parent the chooser is a top-level window, shown at a fixed size. Books() stands in
    // for the codex unless a test passes another folder. A test owns the unique_ptr, so it can
    // also destroy the chooser while an import runs.
    auto chooser = std::make_unique<TextChooser>(nullptr, leningrad.empty() ? Books() : leningrad);
    chooser->resize(900, 600);
    chooser->show();
    return chooser;
  }
  // Looks buttons up by accessible name, not by their text. On a miss it records a failure and
  // returns nullptr.
  static QAbstractButton* ButtonNamed(TextChooser& chooser, const QString& name) {
    for (QAbstractButton* button : chooser.findChildren<QAbstractButton*>()) {
      if (button->accessibleName() == name) {
        return button;
      }
    }
    ADD_FAILURE() << "no button " << name.toStdString();
    return nullptr;
  }
  // Finds the list by its own type and hands it back as a QTreeWidget for its rows and current
  // item.
  static QTreeWidget* List(TextChooser& chooser) { return chooser.findChild<TextChooserList*>(); }
  // A Genesis in long/ long enough that a stop comes while it is read.
  void WriteLongBook() {
    // Adds 149 × 100 = 14,900 verses before the first closing chapter tag of the fixture's
    // Genesis. long/ is then passed as the codex folder, so an import takes long enough to be
    // stopped or closed in the middle.
    std::string book = test::kFixtureGenesis;
    std::string verses;
    for (int chapter = 2; chapter <= 150; ++chapter) {
      for (int number = 1; number <= 100; ++number) {
        verses += "<verse osisID=\"Gen." + std::to_string(chapter) + "." + std::to_string(number) +
                  "\"><w>בְּ/רֵאשִׁ֖ית</w> <w>בָּרָ֣א</w></verse>\n";
      }
    }
    book.insert(book.find("</chapter>"), verses);
    fs::create_directory(dir_.path() / "long");
    dir_.Write("long/Gen.xml", book);
  }
  static void WaitForImport(TextChooser& chooser) {
    // qWaitFor processes events while it polls for up to 60 s, so the import thread's signals
    // reach the chooser. An ASSERT here ends only this helper, not the calling test.
    ASSERT_TRUE(QTest::qWaitFor([&chooser] { return !chooser.IsImporting(); }, 60000));
  }
};

TEST_F(TextChooserTest, TheTanakhImportsOffTheWindowsThreadIsListedAndIsChosen) {
  const auto chooser = MakeChooser();
  QSignalSpy chosen(chooser.get(), &TextChooser::TextChosen);
  QAbstractButton* tanakh = ButtonNamed(*chooser, "Import the Tanakh");
  ASSERT_NE(tanakh, nullptr);
  ASSERT_TRUE(tanakh->isEnabled());
  // The button is disabled right after the click has returned, which shows the import runs on its
  // own thread rather than inside the click.
  QTest::mouseClick(tanakh, Qt::LeftButton);
  EXPECT_FALSE(tanakh->isEnabled());  // while the import runs
  WaitForImport(*chooser);
  ASSERT_EQ(chosen.count(), 1) << chooser->Message().toStdString();
  const fs::path data_file = chosen.at(0).at(0).value<fs::path>();
  EXPECT_EQ(data_file, Texts() / "Tanakh.DSF");
  // 21 letters and 3 verses are the figures of the test's books, as text_import_test's case for
  // books.DSF expects.
  EXPECT_EQ(chooser->Message(), "Imported Tanakh: 21 letters, 3 verses.");
  EXPECT_TRUE(tanakh->isEnabled());

  const QTreeWidget* list = List(*chooser);
  ASSERT_EQ(list->topLevelItemCount(), 1);
  const QTreeWidgetItem* row = list->topLevelItem(0);
  EXPECT_EQ(row->text(TextChooserList::kName), "Tanakh");
  EXPECT_EQ(row->text(TextChooserList::kLetters), "21");
  EXPECT_EQ(row->text(TextChooserList::kVerses), "3");
  // The digest column holds the SHA-256 hex of the data file's bytes.
  EXPECT_EQ(row->text(TextChooserList::kDigest).toStdString(), Sha256Hex(ReadFile(data_file)));
  EXPECT_EQ(list->currentItem(), row);

  // The next start lists it; choosing it (Return on the list) gives its path, once, also in a
  // dialog, whose default button Return would press as well.
  QDialog dialog;
  // The dialog owns the second chooser through its parent and its layout, so the chooser goes with
  // the dialog at the end of the test.
  auto* next = new TextChooser(&dialog, Books());
  (new QVBoxLayout(&dialog))->addWidget(next);
  dialog.show();
  QSignalSpy next_chosen(next, &TextChooser::TextChosen);
  ASSERT_EQ(List(*next)->topLevelItemCount(), 1);
  List(*next)->setCurrentItem(List(*next)->topLevelItem(0));
  List(*next)->setFocus();
  QTest::keyClick(List(*next), Qt::Key_Return);
  // One signal only: Return chosen on the list must not also reach the dialog's default button and
  // choose the text a second time.
  ASSERT_EQ(next_chosen.count(), 1);
  EXPECT_EQ(next_chosen.at(0).at(0).value<fs::path>(), data_file);
}

TEST_F(TextChooserTest, WithoutBibleditDataItSaysHowToGetItAndTheDemoIsStillThere) {
  // A folder that does not exist stands for bibledit-data that is not installed.
  const auto chooser = MakeChooser(dir_.path() / "no-bibledit");
  EXPECT_FALSE(ButtonNamed(*chooser, "Import the Tanakh")->isEnabled());
  EXPECT_FALSE(ButtonNamed(*chooser, "Import the Torah")->isEnabled());
  bool said = false;
  for (const QLabel* label : chooser->findChildren<QLabel*>()) {
    said = said || label->text().contains(
                       "The Leningrad Codex is not installed: install Debian's "
                       "package bibledit-data");
  }
  EXPECT_TRUE(said);

  // With choosing after an import turned off, the demo is imported and listed, but TextChosen is
  // never sent.
  chooser->SetChooseAfterImport(false);
  QSignalSpy chosen(chooser.get(), &TextChooser::TextChosen);
  QTest::mouseClick(ButtonNamed(*chooser, "Make the demo text"), Qt::LeftButton);
  WaitForImport(*chooser);
  EXPECT_EQ(chosen.count(), 0);
  // 304805 letters is the figure text_import_test expects of the demo, which has no verse index.
  EXPECT_EQ(chooser->Message(), "Imported Demo (random letters): 304805 letters, no verse index.");
  ASSERT_EQ(List(*chooser)->topLevelItemCount(), 1);
  EXPECT_EQ(List(*chooser)->topLevelItem(0)->text(TextChooserList::kVerses), "no verse index");
}

TEST_F(TextChooserTest, AStoppedImportLeavesNothingAndSaysSo) {
  WriteLongBook();
  const auto chooser = MakeChooser(dir_.path() / "long");
  // The window has to be active for the Escape key sent to the chooser to be delivered.
  chooser->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(chooser.get()));
  QSignalSpy chosen(chooser.get(), &TextChooser::TextChosen);
  QTest::mouseClick(ButtonNamed(*chooser, "Import the Tanakh"), Qt::LeftButton);
  ASSERT_TRUE(chooser->IsImporting());
  const QAbstractButton* stop = ButtonNamed(*chooser, "Stop");
  EXPECT_TRUE(stop->isVisible());
  // Escape stops the import, and the Stop button is hidden again once it has ended.
  QTest::keyClick(chooser.get(), Qt::Key_Escape);
  WaitForImport(*chooser);
  EXPECT_EQ(chosen.count(), 0);
  EXPECT_EQ(chooser->Message(), "The import was stopped before it ended; nothing was written.");
  EXPECT_FALSE(stop->isVisible());
  EXPECT_TRUE(fs::is_empty(Texts()));
  EXPECT_EQ(List(*chooser)->topLevelItemCount(), 0);
}

TEST_F(TextChooserTest, AnImportTellsItsProgressInThousandthsUpToTheEnd) {
  const Expected<fs::path> folder = UserTextsFolder();
  ASSERT_TRUE(folder);
  // ImportOutcome must be registered so that Finished, sent from the job's thread, can be queued
  // to this one.
  qRegisterMetaType<ImportOutcome>();
  TextImportJob job;
  QSignalSpy progressed(&job, &TextImportJob::Progressed);
  QSignalSpy finished(&job, &TextImportJob::Finished);
  ASSERT_TRUE(job.Start(FilesRequest({Books().string()}, ImportSource::kOsis), *folder));
  // While the first job runs, a second Start is refused.
  EXPECT_FALSE(job.Start(DemoRequest(), *folder));  // one at a time
  ASSERT_TRUE(finished.wait(60000));
  ASSERT_FALSE(progressed.isEmpty());
  int last = -1;
  // Each report's first argument must be greater than the one before, and the last must be 1000
  // thousandths.
  for (const QList<QVariant>& report : progressed) {
    EXPECT_GT(report.at(0).toInt(), last);
    last = report.at(0).toInt();
  }
  EXPECT_EQ(last, 1000);
  const auto outcome = finished.at(0).at(0).value<ImportOutcome>();
  EXPECT_EQ(outcome.kind, ImportOutcome::Kind::kImported);
  EXPECT_EQ(outcome.data_file, Texts() / "books.DSF");
}

// A chooser closed while it imports (its dialog's Escape, the window's end) stops the import
// and waits for it: nothing of it is left.
TEST_F(TextChooserTest, AChooserClosedDuringAnImportLeavesNothing) {
  WriteLongBook();
  auto chooser = MakeChooser(dir_.path() / "long");
  QTest::mouseClick(ButtonNamed(*chooser, "Import the Tanakh"), Qt::LeftButton);
  ASSERT_TRUE(chooser->IsImporting());
  // The chooser is destroyed in the middle of the import with no event wait. Texts() being empty
  // right after shows that destruction stops the import and waits for it.
  chooser.reset();
  EXPECT_TRUE(fs::is_empty(Texts()));
}

TEST_F(TextChooserTest, ADamagedTextIsListedWithItsSentenceAndIsNotChosen) {
  fs::create_directories(Texts());
  // Two bytes that are no data file are placed among the user's texts, so the list must show a
  // damaged text.
  dir_.Write("data/quorel/texts/Broken.DSF", "\xFF\xFF");
  const auto chooser = MakeChooser();
  QSignalSpy chosen(chooser.get(), &TextChooser::TextChosen);
  ASSERT_EQ(List(*chooser)->topLevelItemCount(), 1);
  // For a damaged text, the digest column holds the sentence that says why it cannot be used.
  const QString why = List(*chooser)->topLevelItem(0)->text(TextChooserList::kDigest);
  EXPECT_TRUE(why.contains("Broken.DSF in the folder")) << why.toStdString();
  List(*chooser)->setCurrentItem(List(*chooser)->topLevelItem(0));
  QTest::mouseClick(ButtonNamed(*chooser, "Open the chosen text"), Qt::LeftButton);
  EXPECT_EQ(chosen.count(), 0);
  EXPECT_EQ(chooser->Message(), why);

  // A file of the user's, in a form the chooser tells from its look, and one it cannot read.
  dir_.Write("psalm.txt", "1:1 אַשְׁרֵי הָאִישׁ\n");
  // The file's form is told from its contents. Its data file must hold only the eight letters,
  // with no points and no reference.
  chooser->ImportFiles({QString::fromStdString((dir_.path() / "psalm.txt").string())});
  WaitForImport(*chooser);
  ASSERT_EQ(chosen.count(), 1) << chooser->Message().toStdString();
  EXPECT_EQ(ReadFile(Texts() / "psalm.DSF"), test::DataFileBytes(u"אשריהאיש"));
  // A file that does not exist gives a sentence in the message, and the count of choices stays at
  // one.
  chooser->ImportFiles({QString::fromStdString((dir_.path() / "gone.txt").string())});
  WaitForImport(*chooser);
  EXPECT_EQ(
      chooser->Message().toStdString(),
      "Could not read " + (dir_.path() / "gone.txt").string() + ": No such file or directory.");
  EXPECT_EQ(chosen.count(), 1);
}

TEST_F(TextChooserTest, EveryControlHasAnAccessibleName) {
  const auto chooser = MakeChooser();
  for (QWidget* widget : chooser->findChildren<QWidget*>()) {
    // The controls checked are buttons, combo boxes, progress bars and trees; labels and plain
    // container widgets are left out.
    const bool control = qobject_cast<QAbstractButton*>(widget) != nullptr ||
                         qobject_cast<QComboBox*>(widget) != nullptr ||
                         qobject_cast<QProgressBar*>(widget) != nullptr ||
                         qobject_cast<QTreeWidget*>(widget) != nullptr;
    if (control) {
      EXPECT_FALSE(widget->accessibleName().isEmpty()) << widget->metaObject()->className();
    }
  }
}

}  // namespace
}  // namespace quorel
