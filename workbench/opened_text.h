// SPDX-License-Identifier: GPL-3.0-or-later
// The text the workbench has open: its letters and verse index, read once when it is opened, for
// the tree of books, the table's verses and letters around a find, and every matrix.
#pragma once

#include <QString>
#include <filesystem>
#include <memory>

#include "support/expected.h"
#include "ui/matrix_data.h"

namespace quorel {

struct OpenedText {
  std::filesystem::path file;
  std::shared_ptr<const MatrixData> data;  // the letters, the matrix text and the verse index
  // Why the text has no verses to choose from: no index beside it, or the index refused in its
  // sentence; empty when it has them.
  QString index_note;

  std::int64_t Letters() const { return data ? data->letters.FileLength() : 0; }
  const VerseIndex* Verses() const {
    return data && data->letters.Verses() && !data->letters.Verses()->Empty()
               ? data->letters.Verses()
               : nullptr;
  }
};

// Reads `file` as a data file of any length, refusing one with no letters, and its verse index.
// A refused data file is one sentence; a refused index only costs the verses (index_note).
Expected<OpenedText, QString> OpenText(const std::filesystem::path& file);

}  // namespace quorel
