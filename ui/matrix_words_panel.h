// SPDX-License-Identifier: GPL-3.0-or-later
// The matrix window's words to mark: other words typed one by one into a list, and the words of a
// word list file ("Mark dictionary words"), with what the legend says of the latter.
#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace quorel {

class MatrixWordsPanel final : public QWidget {
 public:
  struct Calls {
    std::function<void()> words_changed;
    // A word list file chosen, or empty when its words are to be unmarked.
    std::function<void(const std::filesystem::path&)> list_chosen;
    // A sentence for the window's status line.
    std::function<void(const QString&)> say;
  };

  MatrixWordsPanel(Calls calls, QWidget* parent);

  // Adds a word to the list; false, with the reason said, when it is not 2 or more Hebrew
  // letters or the list is full.
  bool AddWord(const QString& typed);
  // The words of the list, folded as the matrix searches them.
  std::vector<std::u16string> Words() const;
  // Whether a word list is marked (its Unmark button works), and what the legend says of its words.
  void SetListMarked(bool marked);
  void SetListText(const QString& text);
  QString ListText() const;

 private:
  void RemoveSelected();
  void ChooseList();

  Calls calls_;
  QLineEdit* word_box_ = nullptr;
  QListWidget* word_list_ = nullptr;
  QPushButton* unmark_button_ = nullptr;
  QPlainTextEdit* list_text_ = nullptr;
};

}  // namespace quorel
