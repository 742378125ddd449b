// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/text_chooser_list.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace quorel {
namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// A damaged text shows its letter count only when it is above zero, and leaves Verses empty; its
// problem fills the digest column in dark red.
QTreeWidgetItem* RowOf(const UserText& text) {
  auto* row = new QTreeWidgetItem();
  row->setText(TextChooserList::kName, Q(text.name));
  row->setToolTip(TextChooserList::kName, Q(text.data_file.string()));
  if (!text.problem.empty()) {
    if (text.letters > 0) {
      row->setText(TextChooserList::kLetters, QString::number(text.letters));
    }
    row->setText(TextChooserList::kDigest, Q(text.problem));
    row->setToolTip(TextChooserList::kDigest, Q(text.problem));
    row->setForeground(TextChooserList::kDigest, QColor(Qt::darkRed));
    return row;
  }
  row->setText(TextChooserList::kLetters, QString::number(text.letters));
  row->setText(TextChooserList::kVerses,
               text.verses ? QString::number(*text.verses) : QStringLiteral("no verse index"));
  row->setText(TextChooserList::kDigest, Q(text.sha256));
  row->setToolTip(TextChooserList::kDigest, QStringLiteral("SHA-256 of the data file"));
  row->setTextAlignment(TextChooserList::kLetters, Qt::AlignRight | Qt::AlignVCenter);
  row->setTextAlignment(TextChooserList::kVerses, Qt::AlignRight | Qt::AlignVCenter);
  return row;
}

}  // namespace

TextChooserList::TextChooserList(QWidget* parent) : QTreeWidget(parent) {
  setColumnCount(kColumns);
  setHeaderLabels({QStringLiteral("Text"), QStringLiteral("Letters"), QStringLiteral("Verses"),
                   QStringLiteral("SHA-256, or what is wrong")});
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setAccessibleName(QStringLiteral("Your texts"));
  setAccessibleDescription(
      QStringLiteral("The texts you imported, with their letters, verses and SHA-256 digest"));
  // Only the digest column stretches; Show fits the others to their contents.
  header()->setSectionResizeMode(kDigest, QHeaderView::Stretch);
}

void TextChooserList::Show(const std::vector<UserText>& texts,
                           const std::filesystem::path& select) {
  // texts_ is replaced along with the rows, so Current always reads from the same list that Show
  // drew.
  clear();
  texts_ = texts;
  for (const UserText& text : texts_) {
    addTopLevelItem(RowOf(text));
  }
  // kDigest is left out of the loop, because its width comes from the stretch set in the
  // constructor.
  for (int column = kName; column < kDigest; ++column) {
    resizeColumnToContents(column);
  }
  // Rows were added in the order of texts_, so index k is row k; when no data file matches, or
  // select is empty, no row is made current.
  for (std::size_t k = 0; k < texts_.size(); ++k) {
    if (!select.empty() && texts_[k].data_file == select) {
      setCurrentItem(topLevelItem(static_cast<int>(k)));
    }
  }
}

void TextChooserList::keyPressEvent(QKeyEvent* event) {
  // The tree handles the key first; only Return and Enter are marked accepted afterwards, and all
  // other keys go on as QTreeWidget leaves them.
  QTreeWidget::keyPressEvent(event);
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
  }
}

std::optional<UserText> TextChooserList::Current() const {
  // The current row is mapped back through texts_ by its index; no current item, or an index past
  // the end, gives none.
  const int row = currentItem() != nullptr ? indexOfTopLevelItem(currentItem()) : -1;
  if (row < 0 || static_cast<std::size_t>(row) >= texts_.size()) {
    return std::nullopt;
  }
  return texts_[static_cast<std::size_t>(row)];
}

}  // namespace quorel
