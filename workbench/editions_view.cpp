// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/editions_view.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "matrix_draw/logical_order.h"
#include "text/verse_index.h"
#include "workbench/editions_finds.h"

namespace quorel {
namespace {

QString Number(std::int64_t value) {
  return QString::number(value);
}

// "1234 Genesis 1:5 אב": one side of a difference; a side without letters says so.
QString SideText(const DifferenceSide& side) {
  // A verse reference is added only when the side has a verse. An empty side reads "(no letters)".
  QString text = Number(side.position);
  if (side.verse != nullptr) {
    text += QLatin1Char(' ') + QString::fromStdString(VerseReference(*side.verse));
  }
  return text + QLatin1Char(' ') +
         (side.letters.empty() ? QStringLiteral("(no letters)")
                               : QString::fromStdU16String(side.letters));
}

QTreeWidgetItem* BookItem(const BookTotals& book) {
  // An empty book name stands for a text without a verse index. Columns 1 to 3 hold the counts:
  // only in the text, only in the second, and changed.
  auto* item = new QTreeWidgetItem(
      {book.book.empty() ? QStringLiteral("(no verse index)") : QString::fromStdString(book.book),
       Number(book.totals.only_in_a), Number(book.totals.only_in_b), Number(book.totals.changed)});
  // The three count columns are right-aligned so the numbers line up.
  for (int column = 1; column < 4; ++column) {
    item->setTextAlignment(column, Qt::AlignRight);
  }
  return item;
}

// Only the file name is shown, not the whole path.
QString FileName(const std::filesystem::path& file) {
  return QString::fromStdString(file.filename().string());
}

}  // namespace

EditionsView::EditionsView(std::function<void()> compared, QWidget* parent)
    : QWidget(parent), compared_(std::move(compared)) {
  setObjectName(QStringLiteral("editionsView"));
  summary_ = new QLabel(this);
  summary_->setObjectName(QStringLiteral("editionsSummary"));
  summary_->setAccessibleName(QStringLiteral("Editions compared"));
  summary_->setWordWrap(true);
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  tree_ = new QTreeWidget(this);
  tree_->setObjectName(QStringLiteral("editionsDifferences"));
  tree_->setAccessibleName(QStringLiteral("Differences of the two editions by book"));
  tree_->setHeaderLabels({QStringLiteral("Book: text ▸ second edition"),
                          QStringLiteral("Only in the text"), QStringLiteral("Only in the second"),
                          QStringLiteral("Changed")});
  tree_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  auto* layout = new QVBoxLayout(this);
  // Zero margins let the view sit flush in whatever holds it.
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(summary_);
  layout->addWidget(tree_, 1);
  Say(QStringLiteral("No second edition: choose one to see where the two texts differ."));
}

EditionsView::~EditionsView() = default;

void EditionsView::Compare(const WorkbenchQuestion& question) {
  // Drop comes first, so a comparison started for an earlier question never reaches Show. The
  // state is reset before the early return, so choosing no edition clears the list.
  worker_.Drop();
  question_ = question;
  comparison_.reset();
  tree_->clear();
  loading_ = false;
  if (question.second_edition.empty()) {
    Say(QStringLiteral("No second edition: choose one to see where the two texts differ."));
    return;
  }
  // `loading_` is true only while a job is actually started.
  loading_ = true;
  Say(QStringLiteral("Comparing %1 with %2...")
          .arg(FileName(question.text), FileName(question.second_edition)));
  // The stop flag is ignored: once started, an alignment runs to its end unless dropped. The
  // question is copied into the job.
  worker_.Start([this, question](const std::atomic<bool>&, const StudyWorker::Post& post) {
    Expected<std::shared_ptr<const FindComparison>> loaded = LoadEditions(question);
    if (!loaded) {
      // On failure the message replaces the summary, and `compared_` is still called, so the owner
      // learns that loading has ended.
      post([this, message = loaded.error()] {
        loading_ = false;
        Say(QString::fromStdString(message));
        if (compared_) {
          compared_();
        }
      });
      return;
    }
    // The loaded comparison is moved into the message; Show then runs on the window's thread.
    post([this, comparison = std::move(*loaded)] { Show(comparison); });
  });
}

void EditionsView::Show(std::shared_ptr<const FindComparison> comparison) {
  loading_ = false;
  comparison_ = std::move(comparison);
  // The reference stays valid because `comparison_` keeps the comparison alive for as long as the
  // view holds it.
  const std::vector<Difference>& differences = comparison_->Differences();
  // The summary gives both file names and letter counts, then the number of differences. One
  // difference reads "1 difference", any other count reads in the plural.
  Say(QStringLiteral("%1, %2 letters; second edition %3, %4 letters: %5 %6")
          .arg(FileName(question_.text), Number(comparison_->TextLength()),
               FileName(question_.second_edition), Number(comparison_->OtherLength()),
               Number(static_cast<std::int64_t>(differences.size())),
               differences.size() == 1 ? QStringLiteral("difference")
                                       : QStringLiteral("differences")));
  for (const BookTotals& book : comparison_->Books()) {
    QTreeWidgetItem* item = BookItem(book);
    // Each book lists indices into Differences(). Each index becomes a child row written as the
    // text's side ▸ the second edition's side.
    for (const std::size_t k : book.differences) {
      const DifferenceSides sides = comparison_->SidesOf(differences[k]);
      item->addChild(new QTreeWidgetItem(
          {InLogicalOrder(SideText(sides.a) + QStringLiteral(" ▸ ") + SideText(sides.b))}));
    }
    tree_->addTopLevelItem(item);
  }
  // `compared_` is called only after the tree is filled and `comparison_` is set, so the callback
  // sees the finished view.
  if (compared_) {
    compared_();
  }
}

QString EditionsView::Said() const {
  return said_;
}

// Unlike ChancePanel's Say, this one does not notify anyone; only Compare's outcomes call
// `compared_`.
void EditionsView::Say(const QString& text) {
  said_ = text;
  summary_->setText(InLogicalOrder(text));
}

}  // namespace quorel
