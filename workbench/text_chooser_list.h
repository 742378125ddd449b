// SPDX-License-Identifier: GPL-3.0-or-later
// The list of the user's texts in the chooser: a row a text with its letters, verses and
// digest, or, for a damaged one, the sentence that says what is wrong with it.
#pragma once

#include <QTreeWidget>
#include <filesystem>
#include <optional>
#include <vector>

#include "workbench/user_texts.h"

namespace quorel {

class TextChooserList : public QTreeWidget {
  Q_OBJECT

 public:
  enum Column { kName, kLetters, kVerses, kDigest, kColumns };

  explicit TextChooserList(QWidget* parent = nullptr);

  // Shows `texts`, selecting the one of `select` when it is among them.
  void Show(const std::vector<UserText>& texts, const std::filesystem::path& select = {});
  // The text of the current row; none when no row is current.
  std::optional<UserText> Current() const;

 protected:
  // Return chooses the current text here and goes no further: in a QDialog it would also press
  // the default button and choose it twice.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::vector<UserText> texts_;
};

}  // namespace quorel
