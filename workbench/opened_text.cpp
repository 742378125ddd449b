// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/opened_text.h"

#include <utility>

#include "matrix/matrix_text.h"
#include "text/searched_text.h"
#include "text/verse_index.h"

namespace quorel {

// The letters are moved into one shared MatrixData, from which the table, the tree and every
// matrix read. An empty text is refused with the loader's sentence.
Expected<OpenedText, QString> OpenText(const std::filesystem::path& file) {
  Expected<SearchedText> loaded =
      LoadSearchedText(file, "", {TextLength::kAny, EmptyText::kRefused});
  if (!loaded) {
    return Unexpected(QString::fromStdString(loaded.error()));
  }
  auto data = std::make_shared<MatrixData>();
  data->letters = std::move(loaded->text);
  // The MatrixText is made from the letters after they sit in data, not from the moved-from loaded
  // value.
  data->text = std::make_unique<MatrixText>(data->letters.FileLetters());
  OpenedText opened{file, nullptr, {}};
  // A refused index's own sentence comes first. Only when there is no refusal does a missing or
  // empty index get a note naming the file expected beside the text.
  if (!data->letters.VersesRefused().empty()) {
    opened.index_note = QStringLiteral("%1 The whole text is searched.")
                            .arg(QString::fromStdString(data->letters.VersesRefused()));
  } else if (data->letters.Verses() == nullptr || data->letters.Verses()->Empty()) {
    opened.index_note =
        QStringLiteral(
            "This text has no verse index (%1), so it has no books to choose from: "
            "the whole text is searched.")
            .arg(QString::fromStdString(VerseIndexPathFor(file).filename().string()));
  }
  opened.data = std::move(data);
  return opened;
}

}  // namespace quorel
