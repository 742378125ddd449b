// SPDX-License-Identifier: GPL-3.0-or-later
// The matrix window's Export: choosing the file, and writing the picture to it.
#pragma once

#include <QString>
#include <cstdint>

#include "matrix/matrix.h"
#include "matrix_draw/matrix_picture.h"
#include "support/expected.h"

class QWidget;

namespace quorel {

// Asks for the file to export the matrix of the find at `skip` from `position` to; the format
// chosen in the dialog gives the ending when the name has none. Empty when the user cancels.
QString AskExportFile(QWidget* parent, std::int32_t skip, std::int32_t position);

// Writes the picture of `matrix`, with `notes` under its legend, to `file` (.svg, .png or .pdf),
// or says why not in a sentence.
Expected<void, QString> ExportMatrixPicture(const Matrix& matrix, const QString& file,
                                            const PictureNotes& notes);

}  // namespace quorel
