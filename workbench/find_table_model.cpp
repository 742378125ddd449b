// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/find_table_model.h"

#include <algorithm>
#include <tuple>

#include "search/context_view.h"
#include "text/verse_index.h"
#include "ui/matrix_data.h"

namespace quorel {
namespace {

std::int64_t LastPosition(const WorkbenchFind& find, std::size_t length) {
  // This is the position of the word's last letter. For example, a 4-letter word at 100 with skip
  // -7 ends at 100 + 3 * -7 = 79.
  return find.position + static_cast<std::int64_t>(length - 1) * find.skip;
}

// The run's own order: by word, by skip magnitude, the backward reading first, by position.
auto RunOrder(const WorkbenchFind& find) {
  // The tuples compare in order: word, then skip magnitude, then the signed skip, so -5 comes
  // before +5 at the same magnitude, then position.
  const std::int32_t magnitude = find.skip < 0 ? -find.skip : find.skip;
  return std::make_tuple(find.word, magnitude, find.skip, find.position);
}

}  // namespace

void FindTableModel::Reset(std::shared_ptr<const MatrixData> text,
                           std::vector<std::u16string> words) {
  // The finds and their memory are released, and the new text and words are taken over.
  // `in_run_order_` is true because new rows arrive in the run's order.
  beginResetModel();
  text_ = std::move(text);
  words_ = std::move(words);
  in_run_order_ = true;
  finds_.clear();
  finds_.shrink_to_fit();
  endResetModel();
}

void FindTableModel::Append(const std::vector<WorkbenchFind>& finds) {
  // An empty batch returns early, because beginInsertRows would otherwise be given a last row
  // before its first.
  if (finds.empty()) {
    return;
  }
  const int first = static_cast<int>(finds_.size());
  beginInsertRows({}, first, first + static_cast<int>(finds.size()) - 1);
  finds_.insert(finds_.end(), finds.begin(), finds.end());
  endInsertRows();
}

Find FindTableModel::FindAt(int row) const {
  const WorkbenchFind& find = At(row);
  // Builds the search's own Find from the row: skip, position and the word's length.
  return Find{find.skip, find.position, static_cast<std::int64_t>(WordOf(find).size())};
}

int FindTableModel::rowCount(const QModelIndex& parent) const {
  // The table is flat: no item has children.
  return parent.isValid() ? 0 : static_cast<int>(finds_.size());
}

int FindTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QString FindTableModel::Reference(std::int64_t position) const {
  // Returns nothing without a text or a verse index. A position the index places before any verse
  // gets a phrase of its own.
  if (!text_ || !text_->letters.Verses()) {
    return QString();
  }
  const Verse* verse = text_->letters.Verses()->VerseAt(static_cast<std::int32_t>(position));
  return verse ? QString::fromStdString(VerseReference(*verse))
               : QStringLiteral("before the first verse");
}

QVariant FindTableModel::data(const QModelIndex& index, int role) const {
  // Rows past the end yield nothing. Only alignment and display text are served.
  if (!index.isValid() || index.row() >= rowCount()) {
    return {};
  }
  if (role == Qt::TextAlignmentRole) {
    // Skip and position are right-aligned as numbers; the other columns are left-aligned.
    const bool number = index.column() == kSkip || index.column() == kPosition;
    return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
  }
  if (role != Qt::DisplayRole) {
    return {};
  }
  const WorkbenchFind& find = At(index.row());
  switch (index.column()) {
    case kWord:
      return QString::fromStdU16String(WordOf(find));
    case kSkip:
      return find.skip;
    case kPosition:
      return find.position;
    case kFirstVerse:
      return Reference(find.position);
    case kLastVerse:
      return Reference(LastPosition(find, WordOf(find).size()));
    case kLetters:
      // The letters around the find are rebuilt from the text on each request.
      return text_ ? QString::fromStdU16String(OneLineLetters(text_->letters, FindAt(index.row())))
                   : QString();
    default:
      return {};
  }
}

QVariant FindTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  // The headings must stay in the order of the column constants.
  static const char* const kHeadings[kColumnCount] = {
      "Word", "Skip", "Position", "First verse", "Last verse", "Letters around"};
  return section >= 0 && section < kColumnCount ? QString::fromLatin1(kHeadings[section])
                                                : QVariant();
}

void FindTableModel::sort(int column, Qt::SortOrder order) {
  if (column < 0 && in_run_order_) {
    return;  // the view asks for the run's order when sorting is turned on: it is already so
  }
  // Word ascending is also counted as run order, because its comparator is RunOrder. Any other
  // column, or word descending, is not.
  in_run_order_ = column < 0 || (column == kWord && order == Qt::AscendingOrder);
  emit layoutAboutToBeChanged();
  // Each comparator ends in tie-breaks, since std::sort is not stable and equal keys would
  // otherwise come out in any order.
  const auto by = [this, column](const WorkbenchFind& a, const WorkbenchFind& b) {
    switch (column) {
      case -1:  // no column: back to the run's order
      case kWord:
        return RunOrder(a) < RunOrder(b);
      case kSkip:
        return std::tie(a.skip, a.word, a.position) < std::tie(b.skip, b.word, b.position);
      case kLastVerse: {
        const std::int64_t last_a = LastPosition(a, WordOf(a).size());
        const std::int64_t last_b = LastPosition(b, WordOf(b).size());
        return std::tie(last_a, a.word, a.skip) < std::tie(last_b, b.word, b.skip);
      }
      default:  // the position, its verse and the letters around it
        return std::tie(a.position, a.word, a.skip) < std::tie(b.position, b.word, b.skip);
    }
  };
  // Descending order swaps the comparator's arguments, which reverses the tie-breaks as well.
  if (order == Qt::AscendingOrder) {
    std::sort(finds_.begin(), finds_.end(), by);
  } else {
    std::sort(finds_.begin(), finds_.end(),
              [&by](const WorkbenchFind& a, const WorkbenchFind& b) { return by(b, a); });
  }
  // The layout signals around the sort make attached views redraw the reordered rows.
  emit layoutChanged();
}

}  // namespace quorel
