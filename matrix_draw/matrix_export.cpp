// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_draw/matrix_export.h"

#include <QFile>
#include <QPainter>
#include <string>

#include "matrix/matrix_plain_text.h"
#include "matrix_draw/matrix_picture.h"
#include "picture/picture_bytes.h"
#include "support/output_file.h"

namespace quorel {
namespace {

// Carries the picture's size from the layout, the matrix's own word (words[0]) and MatrixSummary's
// sentence.
PictureSheet MatrixSheet(const Matrix& matrix, const MatrixPictureLayout& layout) {
  return {layout.Size(), QString::fromStdU16String(matrix.words.front().word),
          QString::fromStdString(MatrixSummary(matrix))};
}

}  // namespace

// The temporary std::string lives until the end of the full expression, so the string_view passed
// to the other overload stays valid for the whole call.
std::optional<PictureFormat> PictureFormatOf(const QString& file_name) {
  return PictureFormatOf(std::string_view(file_name.toStdString()));
}

// One layout serves both the sheet's size and the painting, so the painted matrix fits the size
// the sheet was given.
QImage MatrixImage(const Matrix& matrix, const PictureNotes& notes, qreal scale) {
  const MatrixPictureLayout layout(matrix, notes);
  return PictureImage(
      MatrixSheet(matrix, layout), [&](QPainter& painter) { PaintMatrix(painter, matrix, layout); },
      scale);
}

QByteArray MatrixPictureBytes(const Matrix& matrix, PictureFormat format,
                              const PictureNotes& notes) {
  const MatrixPictureLayout layout(matrix, notes);
  return PictureBytes(
      MatrixSheet(matrix, layout), [&](QPainter& painter) { PaintMatrix(painter, matrix, layout); },
      format);
}

// An empty byte array means the picture could not be made in that format. The file name is
// converted with QFile::encodeName to the local file name encoding, and any existing file is
// replaced. Failures come back as a QString sentence.
Expected<void, QString> SaveMatrixPicture(const Matrix& matrix, PictureFormat format,
                                          const QString& file, const PictureNotes& notes) {
  const QByteArray bytes = MatrixPictureBytes(matrix, format, notes);
  if (bytes.isEmpty()) {
    return Unexpected(QStringLiteral("The picture for %1 could not be made").arg(file));
  }
  const Expected<void> written =
      WriteOutputFile(QFile::encodeName(file).toStdString(),
                      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                      Overwrite::kReplace);
  if (!written) {
    return Unexpected(QString::fromStdString(written.error()));
  }
  return {};
}

}  // namespace quorel
