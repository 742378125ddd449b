// SPDX-License-Identifier: GPL-3.0-or-later
// A QPainter drawing as the bytes of a PNG, an SVG (its words kept as text) or a PDF file, made
// in memory so that a failed write leaves no half-made picture behind. Every picture of quorel
// (the matrix, a study's result) is made here.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <functional>

#include "support/picture_format.h"

class QPainter;

namespace quorel {

// Paints the whole picture, background included, with its top left corner at the origin.
using PaintPicture = std::function<void(QPainter&)>;

struct PictureSheet {
  QSizeF size;          // in pixels of 1/96 inch
  QString title;        // the SVG's and PDF's title
  QString description;  // the SVG's description
};

// The drawing at `scale` times its size: a scale of 2 gives a sharper print.
QImage PictureImage(const PictureSheet& sheet, const PaintPicture& paint, qreal scale = 1);
// The bytes of the drawing in `format`; empty when it could not be made.
QByteArray PictureBytes(const PictureSheet& sheet, const PaintPicture& paint, PictureFormat format);

}  // namespace quorel
