// SPDX-License-Identifier: GPL-3.0-or-later
// The table of finds: word, skip, position, the verses of the first and last letters and the
// letters around the find, each row made when it is shown from a compact find (search_job.h), so
// that ten million finds take little more than their own 12 bytes each.
#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "search/find.h"
#include "workbench/search_job.h"

namespace quorel {

struct MatrixData;

class FindTableModel final : public QAbstractTableModel {
 public:
  enum Column { kWord, kSkip, kPosition, kFirstVerse, kLastVerse, kLetters, kColumnCount };

  explicit FindTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  // Empties the table for a search of `words` (prepared, the key word first) in `text`.
  void Reset(std::shared_ptr<const MatrixData> text, std::vector<std::u16string> words);
  // Adds finds at the end, in the order given.
  void Append(const std::vector<WorkbenchFind>& finds);

  std::int64_t Count() const { return static_cast<std::int64_t>(finds_.size()); }
  const WorkbenchFind& At(int row) const { return finds_[static_cast<std::size_t>(row)]; }
  Find FindAt(int row) const;
  const std::u16string& WordOf(const WorkbenchFind& find) const { return words_[find.word]; }
  const std::vector<std::u16string>& Words() const { return words_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  void sort(int column, Qt::SortOrder order) override;

 private:
  QString Reference(std::int64_t position) const;

  std::shared_ptr<const MatrixData> text_;
  std::vector<std::u16string> words_;
  std::deque<WorkbenchFind> finds_;  // grows without moving what it holds
  bool in_run_order_ = true;         // as the search found them
};

}  // namespace quorel
