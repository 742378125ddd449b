// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/matrix_words_panel.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "matrix/dictionary_words.h"
#include "matrix/matrix.h"
#include "matrix/matrix_plain_text.h"
#include "matrix_draw/logical_order.h"
#include "ui/qt_text.h"

namespace quorel {
namespace {

// Each button gets an object name, so it can be found by that name.
QPushButton* Button(const QString& text, const char* name, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QLatin1String(name));
  return button;
}

}  // namespace

MatrixWordsPanel::MatrixWordsPanel(Calls calls, QWidget* parent)
    : QWidget(parent), calls_(std::move(calls)) {
  word_box_ = new QLineEdit(this);
  word_box_->setObjectName(QStringLiteral("wordBox"));
  word_box_->setPlaceholderText(QStringLiteral("Another word to mark"));
  // The box is made wide enough to show its whole placeholder, with 24 pixels to spare.
  word_box_->setMinimumWidth(
      word_box_->fontMetrics().horizontalAdvance(word_box_->placeholderText()) + 24);
  QPushButton* add_button = Button(QStringLiteral("Add word"), "addWordButton", this);
  QPushButton* remove_button = Button(QStringLiteral("Remove"), "removeWordButton", this);
  word_list_ = new QListWidget(this);
  word_list_->setObjectName(QStringLiteral("wordList"));
  word_list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The list is held to about four lines of text, so it does not take room from the matrix.
  word_list_->setMaximumHeight(word_list_->fontMetrics().height() * 4);
  QPushButton* mark_button =
      Button(QStringLiteral("Mark dictionary words..."), "markDictionaryButton", this);
  mark_button->setToolTip(
      QStringLiteral("Mark every word of a word list (one word a line, UTF-8, at least %1 "
                     "letters) that stands in the matrix at any skip, both ways")
          .arg(kDefaultDictionaryLetters));
  unmark_button_ = Button(QStringLiteral("Unmark"), "unmarkDictionaryButton", this);
  unmark_button_->setEnabled(false);
  list_text_ = new QPlainTextEdit(this);
  list_text_->setObjectName(QStringLiteral("dictionaryWords"));
  list_text_->setReadOnly(true);
  list_text_->setMaximumHeight(list_text_->fontMetrics().height() * 6);
  // The text stays hidden until SetListText gets non-empty text.
  list_text_->hide();

  auto* list_buttons = new QVBoxLayout;
  list_buttons->addWidget(mark_button);
  list_buttons->addWidget(unmark_button_);
  auto* words = new QHBoxLayout;
  words->addWidget(word_box_);
  words->addWidget(add_button);
  words->addWidget(word_list_, 1);
  words->addWidget(remove_button);
  words->addLayout(list_buttons);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(words);
  layout->addWidget(list_text_);

  connect(add_button, &QPushButton::clicked, this, [this] {
    if (AddWord(word_box_->text())) {
      word_box_->clear();
    }
  });
  // Pressing Return in the box goes through the same path as clicking Add, including clearing the
  // box on success.
  connect(word_box_, &QLineEdit::returnPressed, add_button, &QPushButton::click);
  connect(remove_button, &QPushButton::clicked, this, &MatrixWordsPanel::RemoveSelected);
  connect(mark_button, &QPushButton::clicked, this, &MatrixWordsPanel::ChooseList);
  // Unmark passes an empty path, which the window reads as having no word list.
  connect(unmark_button_, &QPushButton::clicked, this, [this] { calls_.list_chosen({}); });
}

bool MatrixWordsPanel::AddWord(const QString& typed) {
  const std::u16string word = PrepareMatrixWord(typed.toStdU16String());
  // PrepareMatrixWord gives an empty word for input that cannot be marked, so one test catches
  // every rejected entry.
  if (word.empty()) {
    calls_.say(QStringLiteral("A word to mark needs 2 or more Hebrew letters."));
    return false;
  }
  // The limit is checked only after the word is accepted, so an invalid word is never reported as
  // "list full".
  if (static_cast<std::size_t>(word_list_->count()) >= kMaxOtherWords) {
    calls_.say(QStringLiteral("At most %1 words can be marked.").arg(kMaxOtherWords));
    return false;
  }
  // Shown as written, searched with its final form read as its letter.
  auto* item = new QListWidgetItem(QString::fromStdString(WordAsWritten(word)), word_list_);
  // The list shows the word as written, but stores the searched form under UserRole, and Words()
  // reads that stored form.
  item->setData(Qt::UserRole, ToQString(word));
  // Each accepted word tells the window, which drops any cluster and rebuilds.
  calls_.words_changed();
  return true;
}

std::vector<std::u16string> MatrixWordsPanel::Words() const {
  std::vector<std::u16string> words;
  for (int k = 0; k < word_list_->count(); ++k) {
    words.push_back(word_list_->item(k)->data(Qt::UserRole).toString().toStdU16String());
  }
  return words;
}

void MatrixWordsPanel::SetListMarked(bool marked) {
  unmark_button_->setEnabled(marked);
}

void MatrixWordsPanel::SetListText(const QString& text) {
  list_text_->setPlainText(InLogicalOrder(text));
  // Visibility follows the text as given, before the order marks are added for display.
  list_text_->setVisible(!text.isEmpty());
}

QString MatrixWordsPanel::ListText() const {
  // The order marks that were added for display are removed, so callers get the text as written.
  return WithoutOrderMarks(list_text_->toPlainText());
}

void MatrixWordsPanel::RemoveSelected() {
  const QList<QListWidgetItem*> selected = word_list_->selectedItems();
  if (!selected.isEmpty()) {
    // Deleting the items removes them from the list widget; the window is told only when something
    // was actually removed.
    qDeleteAll(selected);
    calls_.words_changed();
  }
}

void MatrixWordsPanel::ChooseList() {
  const QString file = QFileDialog::getOpenFileName(
      this, QStringLiteral("Word list to mark"), QString(),
      QStringLiteral("Word lists (*.txt *.dic *.list);;All files (*)"));
  if (!file.isEmpty()) {
    calls_.list_chosen(file.toStdString());
  }
}

}  // namespace quorel
