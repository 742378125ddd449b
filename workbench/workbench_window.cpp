// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/workbench_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "text/utf.h"
#include "workbench/find_table_model.h"
#include "workbench/matrix_pane.h"
#include "workbench/search_summary.h"
#include "workbench/typed_words.h"
#include "workbench/where_pane.h"

namespace quorel {
namespace {

// At 25 ms the timer fires up to 40 times a second. With kFindsATick at 50000, that moves at most
// 2,000,000 finds a second into the table.
constexpr int kTickMs = 25;  // how often finds move from the search into the table

}  // namespace

WorkbenchWindow::WorkbenchWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("quorel workbench"));
  CreateControls();
  CreateMenus();
  CreatePanels();
  // The timer is made here but not started. Search starts it, and Finish, or a Tick that finds no
  // job, stops it.
  timer_ = new QTimer(this);
  timer_->setInterval(kTickMs);
  connect(timer_, &QTimer::timeout, this, &WorkbenchWindow::Tick);
  resize(1260, 680);
  word_box_->setFocus();
}

WorkbenchWindow::~WorkbenchWindow() = default;

void WorkbenchWindow::CreateControls() {
  word_box_ = new QLineEdit(this);
  word_box_->setObjectName(QStringLiteral("wordBox"));
  word_box_->setAccessibleName(QStringLiteral("Words"));
  word_box_->setPlaceholderText(
      QStringLiteral("תורה, or TWRH; a key word, then the words "
                     "that go with it"));
  prepared_ = new QLabel(this);
  prepared_->setObjectName(QStringLiteral("preparedWords"));
  prepared_->setAccessibleName(QStringLiteral("Words searched"));
  both_ = new QCheckBox(QStringLiteral("&Both directions"), this);
  both_->setAccessibleName(QStringLiteral("Both directions"));
  fold_ = new QCheckBox(QStringLiteral("&Fold final forms"), this);
  fold_->setAccessibleName(QStringLiteral("Fold final forms"));
  search_button_ = new QPushButton(QStringLiteral("&Search"), this);
  search_button_->setAccessibleName(QStringLiteral("Search"));
  stop_button_ = new QPushButton(QStringLiteral("Stop"), this);
  stop_button_->setAccessibleName(QStringLiteral("Stop"));
  stop_button_->setEnabled(false);
  progress_ = new QProgressBar(this);
  progress_->setAccessibleName(QStringLiteral("Search progress"));
  // 0 to 1000 matches kProgressSteps. ShowProgress scales skips done against skips total into this
  // range, so 250 of 1000 skips shows as 250.
  progress_->setRange(0, 1000);
  progress_->setValue(0);
  progress_->setTextVisible(false);
  progress_text_ = new QLabel(this);
  progress_text_->setObjectName(QStringLiteral("progressText"));
  progress_text_->setAccessibleName(QStringLiteral("Search progress in words"));
  message_ = new QLabel(this);
  message_->setObjectName(QStringLiteral("message"));
  message_->setAccessibleName(QStringLiteral("Message"));
  message_->setWordWrap(true);
  message_->setStyleSheet(QStringLiteral("color: #a40000;"));
  summary_ = new QLabel(this);
  summary_->setObjectName(QStringLiteral("summary"));
  summary_->setAccessibleName(QStringLiteral("Finds and the number expected by chance"));
  summary_->setAccessibleDescription(ExpectedExplanation());
  summary_->setToolTip(ExpectedExplanation());
  summary_->setWordWrap(true);

  model_ = new FindTableModel(this);
  table_ = new QTableView(this);
  table_->setObjectName(QStringLiteral("findTable"));
  table_->setAccessibleName(QStringLiteral("Finds"));
  table_->setModel(model_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->horizontalHeader()->setAccessibleName(QStringLiteral("Columns of the finds"));
  table_->setWordWrap(false);
  table_->setSortingEnabled(false);

  // The pane reports a refused range through the window's message line, the same line Search and
  // OpenData use.
  where_ = new WherePane([this](const QString& sentence) { Say(sentence); }, this);
  matrix_ = new MatrixPane(this);

  auto* words_row = new QHBoxLayout;
  auto* words_label = new QLabel(QStringLiteral("&Words:"), this);
  words_label->setBuddy(word_box_);
  words_row->addWidget(words_label);
  words_row->addWidget(word_box_, 1);
  words_row->addWidget(both_);
  words_row->addWidget(fold_);
  words_row->addWidget(search_button_);
  words_row->addWidget(stop_button_);
  auto* progress_row = new QHBoxLayout;
  progress_row->addWidget(progress_, 1);
  progress_row->addWidget(progress_text_, 2);

  auto* results = new QWidget(this);
  auto* results_layout = new QVBoxLayout(results);
  results_layout->setContentsMargins(0, 0, 0, 0);
  results_layout->addWidget(summary_);
  results_layout->addWidget(table_, 1);
  splitter_ = new QSplitter(Qt::Horizontal, this);
  splitter_->addWidget(where_);
  splitter_->addWidget(results);
  splitter_->addWidget(matrix_);
  // The results column gets stretch 3 and the matrix 2. The where pane keeps the default 0, so a
  // window resize goes to the other two.
  splitter_->setStretchFactor(1, 3);
  splitter_->setStretchFactor(2, 2);
  splitter_->setSizes({260, 560, 440});

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->addLayout(words_row);
  layout->addWidget(prepared_);
  layout->addLayout(progress_row);
  layout->addWidget(message_);
  layout->addWidget(splitter_, 1);
  setCentralWidget(central);

  connect(word_box_, &QLineEdit::textChanged, this, &WorkbenchWindow::ShowPreparedWords);
  connect(word_box_, &QLineEdit::returnPressed, this, &WorkbenchWindow::Search);
  // Return in the range box searches at once. Search compares the box's text with the last applied
  // range and applies it itself, so the range shown is the range searched.
  connect(where_->RangeBox(), &QLineEdit::returnPressed, this, &WorkbenchWindow::Search);
  // QSpinBox has no returnPressed signal, so a Return shortcut scoped to each skip box makes
  // Return there start a search too.
  for (QSpinBox* box : {where_->MinBox(), where_->MaxBox()}) {
    auto* enter =
        new QShortcut(QKeySequence(Qt::Key_Return), box, nullptr, nullptr, Qt::WidgetShortcut);
    connect(enter, &QShortcut::activated, this, &WorkbenchWindow::Search);
  }
  connect(search_button_, &QPushButton::clicked, this, &WorkbenchWindow::Search);
  connect(stop_button_, &QPushButton::clicked, this, &WorkbenchWindow::Stop);
  connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &WorkbenchWindow::ShowSelectedMatrix);
  // When the model reorders its rows, for example on sorting, the selection is cleared so that no
  // highlighted row stands for a find that has moved.
  connect(model_, &QAbstractItemModel::layoutChanged, table_, &QTableView::clearSelection);
  // textChanged fires only on later edits, so the prompt line is filled once here for the empty
  // box.
  ShowPreparedWords();
}

void WorkbenchWindow::CreateMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  QAction* open =
      file->addAction(QStringLiteral("&Open text..."), this, &WorkbenchWindow::ChooseText);
  open->setShortcut(QKeySequence::Open);
  file->addSeparator();
  QAction* quit = file->addAction(QStringLiteral("&Quit"), this, &QWidget::close);
  quit->setShortcut(QKeySequence::Quit);
  QMenu* search = menuBar()->addMenu(QStringLiteral("&Search"));
  search->addAction(QStringLiteral("&Search"), this, &WorkbenchWindow::Search);
  QAction* stop = search->addAction(QStringLiteral("S&top"), this, &WorkbenchWindow::Stop);
  // Escape stops a search from anywhere in the window, since the shortcut's context is the whole
  // window.
  stop->setShortcut(QKeySequence(Qt::Key_Escape));
  stop->setShortcutContext(Qt::WindowShortcut);
  QAction* matrix =
      search->addAction(QStringLiteral("Show &matrix of the selected find"), this, [this] {
        // When the matrix pane has been dragged to zero width, the three start sizes are put back
        // before the matrix is shown.
        if (splitter_->sizes().value(2) == 0) {
          splitter_->setSizes({260, 560, 440});
        }
        ShowSelectedMatrix();
        matrix_->setFocus();
      });
  matrix->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
}

// An empty sentence hides the label, so the line takes no room when there is nothing to say.
void WorkbenchWindow::Say(const QString& sentence) {
  message_->setText(sentence);
  message_->setVisible(!sentence.isEmpty());
}

QString WorkbenchWindow::Message() const {
  return message_->text();
}

QString WorkbenchWindow::Summary() const {
  return summary_->text();
}

QString WorkbenchWindow::PreparedWords() const {
  return prepared_->text();
}

// The first prepared word is the key and the rest follow "with". Each word is wrapped in U+2068
// and U+2069 (first-strong isolate and pop directional isolate), so Hebrew letters do not reorder
// the English sentence around them.
void WorkbenchWindow::ShowPreparedWords() {
  const TypedWords words = ReadTypedWords(word_box_->text());
  if (word_box_->text().trimmed().isEmpty()) {
    prepared_->setText(
        QStringLiteral("Type a word in Hebrew letters, pointed or not, or in "
                       "Michigan-Claremont (TWRH for תורה)."));
    return;
  }
  if (!words.refusal.isEmpty()) {
    prepared_->setText(words.refusal);
    return;
  }
  QStringList shown;
  for (const std::u16string& word : words.prepared) {
    shown << QStringLiteral("\u2068%1\u2069").arg(QString::fromStdU16String(word));
  }
  const QString key = shown.takeFirst();
  prepared_->setText(shown.isEmpty()
                         ? QStringLiteral("Searched: %1").arg(key)
                         : QStringLiteral("Searched: %1, with %2").arg(key, shown.join(", ")));
}

// Any running search is asked to stop before the file is read. When the open fails, the old text,
// table and matrix stay as they were.
bool WorkbenchWindow::OpenData(const std::filesystem::path& file) {
  Stop();
  Expected<OpenedText, QString> opened = OpenText(file);
  if (!opened) {
    Say(opened.error());
    return false;
  }
  // The old job is dropped before the table is emptied, so its finds not yet taken never reach the
  // new text's table. Tick then finds no job and stops the timer.
  job_.reset();
  model_->Reset(nullptr, {});
  matrix_->Clear(QStringLiteral("Select a find to see its matrix."));
  summary_->clear();
  opened_ = std::move(*opened);
  Say(QString());
  where_->ShowText(*opened_);
  setWindowTitle(QStringLiteral("%1 - quorel workbench")
                     .arg(QString::fromStdString(file.filename().string())));
  return true;
}

// The range is the pane's last applied range, not the box's text. The words are ReadTypedWords'
// hebrew list converted to UTF-8, not the prepared forms that Search sends. With no text open,
// question.text stays empty.
WorkbenchQuestion WorkbenchWindow::Question() const {
  WorkbenchQuestion question;
  if (opened_) {
    question.text = opened_->file;
  }
  question.range = where_->Range().toStdString();
  for (const std::u16string& word : ReadTypedWords(word_box_->text()).hebrew) {
    question.words.push_back(Utf16ToUtf8(word));
  }
  question.min_skip = where_->MinSkip();
  question.max_skip = where_->MaxSkip();
  question.both_directions = both_->isChecked();
  question.fold_finals = fold_->isChecked();
  question.second_edition = second_edition_;
  return question;
}

}  // namespace quorel
