// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/text_tree.h"

#include <QHeaderView>
#include <algorithm>
#include <limits>

namespace quorel {
namespace {

// Each item keeps, as qulonglong, the index of the first and of the last verse it covers, in the
// order of the index's verses.
constexpr int kFirstVerseRole = Qt::UserRole;
constexpr int kLastVerseRole = Qt::UserRole + 1;

// These tests assume a book's verses, and a chapter's, lie together in the list. StartsChapter and
// EndsChapter read the neighbour only after StartsBook or EndsBook has ruled out the list's ends.
bool StartsBook(const std::vector<Verse>& verses, std::size_t k) {
  return k == 0 || verses[k - 1].book != verses[k].book;
}
bool EndsBook(const std::vector<Verse>& verses, std::size_t k) {
  return k + 1 == verses.size() || verses[k + 1].book != verses[k].book;
}
bool StartsChapter(const std::vector<Verse>& verses, std::size_t k) {
  return StartsBook(verses, k) || verses[k - 1].chapter != verses[k].chapter;
}
bool EndsChapter(const std::vector<Verse>& verses, std::size_t k) {
  return EndsBook(verses, k) || verses[k + 1].chapter != verses[k].chapter;
}

// Only the first verse is known when an item is made; CloseItem sets the last one once the walk
// reaches its end.
QTreeWidgetItem* NewItem(const QString& text, std::size_t first) {
  auto* item = new QTreeWidgetItem(QStringList{text});
  item->setData(0, kFirstVerseRole, static_cast<qulonglong>(first));
  return item;
}

// A null item is passed over, so closing never has to check whether a book or chapter is open.
void CloseItem(QTreeWidgetItem* item, std::size_t last) {
  if (item != nullptr) {
    item->setData(0, kLastVerseRole, static_cast<qulonglong>(last));
  }
}

}  // namespace

QString RangeOfVerses(const std::vector<Verse>& verses, std::size_t first, std::size_t last) {
  const Verse& from = verses[first];
  const Verse& to = verses[last];
  const QString book = QString::fromStdString(from.book);
  // Whole books are tried first, so Genesis 1:1..50:26 gives "Genesis", not "Genesis 1-50".
  // Genesis 1:1..Exodus 40:38 gives "Genesis-Exodus".
  if (StartsBook(verses, first) && EndsBook(verses, last)) {
    return from.book == to.book
               ? book
               : QStringLiteral("%1-%2").arg(book, QString::fromStdString(to.book));
  }
  // Verses that cross books without covering them whole have no range: the caller shows a refusal
  // for the empty string.
  if (from.book != to.book) {
    return QString();
  }
  if (StartsChapter(verses, first) && EndsChapter(verses, last)) {
    return from.chapter == to.chapter
               ? QStringLiteral("%1 %2").arg(book).arg(from.chapter)
               : QStringLiteral("%1 %2-%3").arg(book).arg(from.chapter).arg(to.chapter);
  }
  if (first == last) {
    return QStringLiteral("%1 %2:%3").arg(book).arg(from.chapter).arg(from.verse);
  }
  // In one chapter Genesis 1:3..1:5 gives "Genesis 1:3-5". Across chapters Genesis 1:3..2:4 gives
  // "Genesis 1:3-2:4".
  if (from.chapter == to.chapter) {
    return QStringLiteral("%1 %2:%3-%4").arg(book).arg(from.chapter).arg(from.verse).arg(to.verse);
  }
  return QStringLiteral("%1 %2:%3-%4:%5")
      .arg(book)
      .arg(from.chapter)
      .arg(from.verse)
      .arg(to.chapter)
      .arg(to.verse);
}

TextTree::TextTree(std::function<void(const QString&, const QString&)> chosen, QWidget* parent)
    : QTreeWidget(parent), chosen_(std::move(chosen)) {
  setObjectName(QStringLiteral("textTree"));
  setAccessibleName(QStringLiteral("Books, chapters and verses"));
  setHeaderLabels({QStringLiteral("Where to look")});
  header()->setStretchLastSection(true);
  header()->setAccessibleName(QStringLiteral("Where to look"));
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setUniformRowHeights(true);
  connect(this, &QTreeWidget::itemSelectionChanged, this, &TextTree::SelectionChanged);
}

void TextTree::ShowText(const VerseIndex* index, const QString& note) {
  // Blocking signals keeps clear() from firing itemSelectionChanged, so chosen_ is not told of a
  // choice in a tree being rebuilt.
  const QSignalBlocker quiet(this);
  clear();
  // Only the pointer is kept: the index must stay alive until the next ShowText.
  index_ = index;
  if (index == nullptr) {
    auto* item = new QTreeWidgetItem(QStringList{note});
    // Enabled but not selectable, so the note can be read but not chosen.
    item->setFlags(Qt::ItemIsEnabled);
    item->setToolTip(0, note);
    addTopLevelItem(item);
    setWordWrap(true);
    return;
  }
  const std::vector<Verse>& verses = index->Verses();
  QTreeWidgetItem* book = nullptr;
  QTreeWidgetItem* chapter = nullptr;
  // One pass builds the tree. The first verse always starts both a book and a chapter, so book and
  // chapter are set before a child is added to them.
  for (std::size_t k = 0; k < verses.size(); ++k) {
    const Verse& verse = verses[k];
    if (StartsBook(verses, k)) {
      book = NewItem(QString::fromStdString(verse.book), k);
      addTopLevelItem(book);
    }
    if (StartsChapter(verses, k)) {
      chapter = NewItem(QStringLiteral("Chapter %1").arg(verse.chapter), k);
      book->addChild(chapter);
    }
    auto* item = NewItem(QStringLiteral("%1:%2").arg(verse.chapter).arg(verse.verse), k);
    CloseItem(item, k);
    chapter->addChild(item);
    if (EndsChapter(verses, k)) {
      CloseItem(chapter, k);
    }
    if (EndsBook(verses, k)) {
      CloseItem(book, k);
    }
  }
}

void TextTree::SelectionChanged() {
  if (index_ == nullptr) {
    return;
  }
  // The choice is read as one span, from the smallest first verse to the largest last verse of all
  // chosen items. Choosing Genesis 1 and Genesis 3 gives "Genesis 1-3", chapter 2 included.
  std::size_t first = std::numeric_limits<std::size_t>::max();
  std::size_t last = 0;
  const QList<QTreeWidgetItem*> chosen = selectedItems();
  for (const QTreeWidgetItem* item : chosen) {
    first = std::min<std::size_t>(first, item->data(0, kFirstVerseRole).toULongLong());
    last = std::max<std::size_t>(last, item->data(0, kLastVerseRole).toULongLong());
  }
  // Nothing chosen gives an empty range, which stands for the whole text.
  if (chosen.isEmpty()) {
    chosen_(QString(), QString());
    return;
  }
  const QString range = RangeOfVerses(index_->Verses(), first, last);
  chosen_(range, range.isEmpty() ? QStringLiteral("A run of verses across books is no range that "
                                                  "can be searched: choose whole books, or verses "
                                                  "of one book.")
                                 : QString());
}

}  // namespace quorel
