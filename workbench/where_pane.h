// SPDX-License-Identifier: GPL-3.0-or-later
// The left pane: where in the text to look (the tree of books and chapters, and the range as
// --in takes it) and the skips to search, whose boxes always hold what is searched: on each new
// range they go to the whole range allowed, and a skip beyond it is corrected in the box.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "text/text_range.h"

class QLabel;
class QLineEdit;
class QSpinBox;

namespace quorel {

class TextTree;
struct OpenedText;

class WherePane final : public QWidget {
 public:
  // `say` shows a sentence in the window's message line (empty: clears it).
  WherePane(std::function<void(const QString&)> say, QWidget* parent);

  // Shows the books of `text` and chooses the whole of it.
  void ShowText(const OpenedText& text);
  // Reads the range typed or chosen; false, with the sentence said, when the index lacks it.
  bool ApplyRange(const QString& range);

  // The range searched, as --in takes it (empty: the whole text); valid while RangeHolds().
  QString Range() const { return range_; }
  bool RangeHolds() const { return range_holds_; }
  TextRange Letters() const { return letters_; }
  // The skip boxes after correcting what was typed in them.
  std::int64_t MinSkip() const;
  std::int64_t MaxSkip() const;
  QLineEdit* RangeBox() const { return range_box_; }
  QSpinBox* MinBox() const { return min_box_; }
  QSpinBox* MaxBox() const { return max_box_; }
  TextTree* Tree() const { return tree_; }

 private:
  void SetSearchedLetters(TextRange letters);

  std::function<void(const QString&)> say_;
  const OpenedText* text_ = nullptr;
  QString range_;
  bool range_holds_ = false;
  TextRange letters_{1, 0};
  QLabel* text_label_ = nullptr;
  TextTree* tree_ = nullptr;
  QLineEdit* range_box_ = nullptr;
  QSpinBox* min_box_ = nullptr;
  QSpinBox* max_box_ = nullptr;
  QLabel* limit_label_ = nullptr;
};

}  // namespace quorel
