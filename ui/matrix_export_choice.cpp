// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/matrix_export_choice.h"

#include <QFileDialog>
#include <optional>

#include "matrix_draw/matrix_export.h"

namespace quorel {

QString AskExportFile(QWidget* parent, std::int32_t skip, std::int32_t position) {
  QString chosen;
  // The suggested name is built from the find, e.g. "matrix-7-1200.svg" for skip 7 at position
  // 1200, and `chosen` receives the filter the user picked, which is all the ending step below
  // reads.
  QString file = QFileDialog::getSaveFileName(
      parent, QStringLiteral("Export matrix"),
      QStringLiteral("matrix-%1-%2.svg").arg(skip).arg(position),
      QStringLiteral("SVG picture (*.svg);;PNG picture (*.png);;PDF document (*.pdf)"), &chosen);
  // A name with no ending that PictureFormatOf recognises gets one from the chosen filter, SVG
  // when the filter names neither PNG nor PDF; an empty name from a cancel passes through
  // untouched.
  if (!file.isEmpty() && !PictureFormatOf(file)) {
    file += chosen.contains(QLatin1String("png"))   ? QStringLiteral(".png")
            : chosen.contains(QLatin1String("pdf")) ? QStringLiteral(".pdf")
                                                    : QStringLiteral(".svg");
  }
  return file;
}

Expected<void, QString> ExportMatrixPicture(const Matrix& matrix, const QString& file,
                                            const PictureNotes& notes) {
  const std::optional<PictureFormat> format = PictureFormatOf(file);
  if (!format) {
    return Unexpected(QStringLiteral("The file name must end in .svg, .png or .pdf."));
  }
  if (const Expected<void, QString> saved = SaveMatrixPicture(matrix, *format, file, notes);
      !saved) {
    // The saver's message gets a full stop so the window can show it as a sentence.
    return Unexpected(saved.error() + QLatin1Char('.'));
  }
  return {};
}

}  // namespace quorel
