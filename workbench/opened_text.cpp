// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/opened_text.h"

#include <optional>
#include <utility>

#include "matrix/matrix_text.h"
#include "text/text.h"
#include "text/verse_index.h"

namespace quorel {

Expected<OpenedText, QString> OpenText(const std::filesystem::path& file) {
  Expected<Text> letters = LoadTextWithLetters(file);
  if (!letters) {
    return Unexpected(QString::fromStdString(letters.error()));
  }
  auto data = std::make_shared<MatrixData>();
  data->letters = std::move(*letters);
  data->text = std::make_unique<MatrixText>(data->letters.FileLetters());
  OpenedText opened{file, nullptr, {}};
  const std::filesystem::path index_file = VerseIndexPathFor(file);
  Expected<std::optional<VerseIndex>> index =
      LoadVerseIndex(index_file, static_cast<std::int32_t>(data->letters.FileLength()));
  if (!index) {
    opened.index_note =
        QStringLiteral("%1 The whole text is searched.").arg(QString::fromStdString(index.error()));
  } else if (!*index || (*index)->Empty()) {
    opened.index_note = QStringLiteral(
                            "This text has no verse index (%1), so it has no books to choose from: "
                            "the whole text is searched.")
                            .arg(QString::fromStdString(index_file.filename().string()));
  } else {
    data->verses = std::move(**index);
  }
  opened.data = std::move(data);
  return opened;
}

}  // namespace quorel
