// SPDX-License-Identifier: GPL-3.0-or-later
// The workbench's word box, keyboard and bad input: each fault is one sentence in the window,
// which keeps what was typed and stays usable.
#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

#include "random_text.h"
#include "workbench/find_table_model.h"
#include "workbench/text_tree.h"
#include "workbench/typed_words.h"
#include "workbench/where_pane.h"
#include "workbench_fixture.h"

namespace quorel::test {
namespace {

// Hebrew with or without points and accents, and the transliteration in either case, must all
// prepare to the same unpointed letters with no refusal.
TEST(TypedWordsTest, ReadsHebrewPointedOrNotAndTransliteration) {
  struct Case {
    QString typed;
    std::vector<std::u16string> prepared;
  };
  // Spaces, commas and hyphens separate words, so one typed line can prepare to several words.
  const Case cases[] = {
      {QStringLiteral("תורה"), {u"תורה"}},
      {QStringLiteral("תּוֹרָה"), {u"תורה"}},      // points dropped
      {QStringLiteral("בְּרֵאשִׁ֖ית"), {u"בראשית"}},  // points and an accent
      {QStringLiteral("TWRH"), {u"תורה"}},
      {QStringLiteral("twrh"), {u"תורה"}},
      {QStringLiteral("T.OWR@FH"), {u"תורה"}},  // vowels and dagesh of the transliteration
      {QStringLiteral("$LWM"), {u"שלומ"}},      // a final form read as its regular letter
      {QStringLiteral("תורה משה, סיני"), {u"תורה", u"משה", u"סיני"}},
      {QStringLiteral("MY-(WLM"), {u"מי", u"עולמ"}},
  };
  for (const Case& c : cases) {
    const TypedWords words = ReadTypedWords(c.typed);
    // Both the typed text and the refusal are streamed, so a failing case shows which input it
    // was.
    EXPECT_TRUE(words.refusal.isEmpty()) << c.typed.toStdString() << words.refusal.toStdString();
    EXPECT_EQ(words.prepared, c.prepared) << c.typed.toStdString();
  }
}

// Empty and blank input, a single letter, points alone, AEIOU and a word holding a digit must each
// give a refusal ending in a period, with nothing prepared.
TEST(TypedWordsTest, RefusesWhatHasNoWordInOneSentence) {
  const QString cases[] = {QString(),           QStringLiteral("   "),   QStringLiteral("ת"),
                           QStringLiteral("ָ ֵ"), QStringLiteral("AEIOU"), QStringLiteral("תו7רה")};
  for (const QString& typed : cases) {
    const TypedWords words = ReadTypedWords(typed);
    EXPECT_FALSE(words.refusal.isEmpty()) << typed.toStdString();
    EXPECT_TRUE(words.prepared.empty()) << typed.toStdString();
    EXPECT_TRUE(words.refusal.endsWith(QLatin1Char('.'))) << words.refusal.toStdString();
  }
  // A refused character is named by its code point, so the digit 7 appears as U+0037.
  EXPECT_TRUE(ReadTypedWords(QStringLiteral("תו7רה")).refusal.contains(QLatin1String("U+0037")));
}

TEST_F(WorkbenchTest, TheWordBoxHasTheFocusAndShowsThePreparedWordAsItIsTyped) {
  // Focus only reaches a widget in the active window, so the window is made active first. The test
  // then waits up to five seconds for the word box to take focus.
  QApplication::setActiveWindow(window_.get());
  EXPECT_TRUE(QTest::qWaitFor([this] { return window_->WordBox()->hasFocus(); }, 5000));
  // keyClicks types one key at a time. The prepared word must therefore follow the typing itself,
  // before any Return is pressed.
  QTest::keyClicks(window_->WordBox(), QStringLiteral("TWRH"));
  EXPECT_TRUE(window_->PreparedWords().contains(QStringLiteral("תורה")))
      << window_->PreparedWords().toStdString();
}

TEST_F(WorkbenchTest, EveryControlHasAnAccessibleName) {
  for (QWidget* widget : window_->findChildren<QWidget*>()) {
    const bool control =
        qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
        qobject_cast<QAbstractSpinBox*>(widget) || qobject_cast<QAbstractItemView*>(widget);
    // Hidden controls are skipped, and so are the parts inside a spin box, such as its line edit.
    // The spin box itself is still checked.
    if (!control || !widget->isVisibleTo(window_.get()) ||
        qobject_cast<QAbstractSpinBox*>(widget->parentWidget())) {
      continue;
    }
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    ASSERT_NE(accessible, nullptr);
    // The class and object names are streamed so that a nameless control can be found.
    EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty())
        << widget->metaObject()->className() << " " << widget->objectName().toStdString();
  }
}

TEST_F(WorkbenchTest, TheLayoutFitsA1280By720Screen) {
  // The window is given 1280 by 680 (720 less 40). Its size only stays exactly that if its minimum
  // size hint fits inside.
  window_->resize(1280, 720 - 40);
  QApplication::processEvents();
  EXPECT_LE(window_->minimumSizeHint().width(), 1280);
  EXPECT_LE(window_->minimumSizeHint().height(), 680);
  EXPECT_EQ(window_->size(), QSize(1280, 680));
}

// For each case the range is both typed in the box and applied, then the words are searched. Each
// fault must leave one sentence, both boxes as typed and an empty table.
TEST_F(WorkbenchTest, BadInputIsOneSentenceAndKeepsWhatWasTyped) {
  struct Case {
    const char* name;
    QString words;
    QString range;
  };
  const Case cases[] = {
      {"no letters", QStringLiteral("!!"), QString()},
      {"one letter", QStringLiteral("א"), QString()},
      {"a book the index lacks", QStringLiteral("אבג"), QStringLiteral("Isaiah")},
      {"a chapter the index lacks", QStringLiteral("אבג"), QStringLiteral("Genesis 7")}};
  for (const Case& c : cases) {
    window_->Where()->RangeBox()->setText(c.range);
    window_->Where()->ApplyRange(c.range);
    SearchFor(c.words);
    EXPECT_FALSE(window_->Message().isEmpty()) << c.name;
    EXPECT_TRUE(window_->Message().endsWith(QLatin1Char('.'))) << window_->Message().toStdString();
    EXPECT_EQ(window_->WordBox()->text(), c.words) << c.name;
    EXPECT_EQ(window_->Where()->RangeBox()->text(), c.range) << c.name;
    EXPECT_EQ(window_->Finds()->rowCount(), 0) << c.name;
  }
  // Still usable: a good question then searches.
  window_->Where()->RangeBox()->clear();
  window_->Where()->ApplyRange(QString());
  // After the refusals, clearing the range and searching a good word gives no message and some
  // finds, so a refusal leaves nothing behind.
  SearchFor(QStringLiteral("אב"));
  EXPECT_TRUE(window_->Message().isEmpty()) << window_->Message().toStdString();
  EXPECT_GT(window_->Finds()->rowCount(), 0);
}

TEST_F(WorkbenchTest, AMissingOrDamagedDataFileIsOneSentenceAndTheTextOpenStays) {
  dir_.Write("damaged.DSF", std::string("\x80\x81\xff\x82", 4));
  // A missing file, a damaged file, and a folder in place of a file.
  const std::filesystem::path files[] = {dir_.path() / "missing.DSF", dir_.path() / "damaged.DSF",
                                         dir_.path()};
  for (const std::filesystem::path& file : files) {
    EXPECT_FALSE(window_->OpenData(file)) << file;
    EXPECT_TRUE(window_->Message().contains(QString::fromStdString(file.filename().string())))
        << window_->Message().toStdString();
    ASSERT_NE(window_->Text(), nullptr);
    // After each failed open, the text opened in SetUp stays the open text.
    EXPECT_EQ(window_->Text()->file, data_file_);
  }
  SearchFor(QStringLiteral("אב"));
  EXPECT_GT(window_->Finds()->rowCount(), 0);
}

TEST_F(WorkbenchTest, ATextWithoutAnIndexSaysSoAndSearchesTheWholeText) {
  // 500 letters and no .verses file beside them.
  const std::filesystem::path bare = dir_.Write("bare.DSF", DataFileBytes(RandomText(500, 11, 3)));
  ASSERT_TRUE(window_->OpenData(bare));
  QTreeWidget* tree = window_->Where()->Tree();
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  EXPECT_TRUE(tree->topLevelItem(0)->text(0).contains(QLatin1String("no verse index")));
  // Without an index the tree has one item. The max skip is 50, one tenth of 500 letters, the same
  // rule that gives 99 for the 999 letters of Genesis 1.
  EXPECT_EQ(window_->Where()->MaxSkip(), 50);
  dir_.Write("broken.DSF", DataFileBytes(RandomText(500, 11, 3)));
  // The header claims 9 letters against the 500 in the data file. The text still opens, and its
  // tree item names the rejected index.
  dir_.Write("broken.verses", "#quorel-verse-index letters=9 verses=0\n");
  ASSERT_TRUE(window_->OpenData(dir_.path() / "broken.DSF"));
  EXPECT_TRUE(tree->topLevelItem(0)->text(0).contains(QLatin1String("broken.verses")))
      << tree->topLevelItem(0)->text(0).toStdString();
}

TEST_F(WorkbenchTest, EscapeStopsTheSearchAndSaysItIsIncomplete) {
  // 400000 letters keep the search running long enough for Escape to stop it partway.
  const std::filesystem::path long_text =
      dir_.Write("long.DSF", DataFileBytes(RandomText(400000, 4, 5)));
  ASSERT_TRUE(window_->OpenData(long_text));
  window_->WordBox()->setText(QStringLiteral("אב"));
  ASSERT_TRUE(window_->Search());
  // Waiting for the first rows makes sure Escape arrives during a search that has already found
  // something.
  ASSERT_TRUE(QTest::qWaitFor([this] { return window_->Finds()->rowCount() > 0; }, 20000));
  QTest::keyClick(window_->WordBox(), Qt::Key_Escape);
  WaitForSearch();
  // A stopped search's summary begins with INCOMPLETE and gives no number expected by chance.
  EXPECT_TRUE(window_->Summary().startsWith(QLatin1String("INCOMPLETE")))
      << window_->Summary().toStdString();
  EXPECT_FALSE(window_->Summary().contains(QLatin1String("expected")));
}

}  // namespace
}  // namespace quorel::test
