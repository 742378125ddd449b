// SPDX-License-Identifier: GPL-3.0-or-later
// The left pane's tree of a text's books, chapters and verses, from its verse index. Choosing a
// book, a chapter or a run of verses gives the range that --in takes for them.
#pragma once

#include <QString>
#include <QTreeWidget>
#include <cstddef>
#include <functional>

#include "text/verse_index.h"

namespace quorel {

// The range --in takes for the verses first..last (indexes into `verses`, first <= last): a book
// or run of books where whole books are chosen, else a chapter or run of chapters, else a run of
// verses of one book; an empty string where the verses run across books without covering them.
QString RangeOfVerses(const std::vector<Verse>& verses, std::size_t first, std::size_t last);

class TextTree final : public QTreeWidget {
 public:
  // `chosen` is told the range of every new choice (empty: the whole text) or, when the choice
  // has no range, the sentence that says so.
  TextTree(std::function<void(const QString& range, const QString& refusal)> chosen,
           QWidget* parent);

  // Shows the books of `index`, or, with none, `note` in place of the tree.
  void ShowText(const VerseIndex* index, const QString& note);

 private:
  void SelectionChanged();

  std::function<void(const QString&, const QString&)> chosen_;
  const VerseIndex* index_ = nullptr;
};

}  // namespace quorel
