// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/picture_bytes.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cmath>

namespace quorel {
namespace {

// Pictures are measured in pixels of 1/96 inch.
constexpr int kPictureDpi = 96;

// Draws through PictureImage at scale 1. A failed encode returns an empty array, which
// PictureBytes passes on as its sign of failure.
QByteArray PngBytes(const PictureSheet& sheet, const PaintPicture& paint) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!PictureImage(sheet, paint).save(&buffer, "PNG")) {
    return {};
  }
  return bytes;
}

QByteArray SvgBytes(const PictureSheet& sheet, const PaintPicture& paint) {
  // toSize() rounds to whole pixels. The view box uses the same size, so one SVG unit is one
  // picture pixel.
  const QSize size = sheet.size.toSize();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setResolution(kPictureDpi);
  svg.setTitle(sheet.title);
  svg.setDescription(sheet.description);
  QPainter painter(&svg);
  paint(painter);
  // Ending the painter finishes the SVG document in the buffer. Bytes taken before this would be
  // incomplete.
  painter.end();
  return bytes;
}

QByteArray PdfBytes(const PictureSheet& sheet, const PaintPicture& paint) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter pdf(&buffer);
  pdf.setResolution(kPictureDpi);
  // 96 picture pixels make 72 points, so 960 × 480 pixels become a page of 720 × 360 points. With
  // zero margins and a resolution of 96, one painter unit is one picture pixel from the page's top
  // left.
  const QSizeF points = sheet.size * 72.0 / kPictureDpi;
  pdf.setPageLayout(QPageLayout(QPageSize(points, QPageSize::Point), QPageLayout::Portrait,
                                QMarginsF(0, 0, 0, 0), QPageLayout::Point));
  pdf.setTitle(sheet.title);
  pdf.setCreator(QStringLiteral("quorel"));
  QPainter painter(&pdf);
  paint(painter);
  painter.end();
  return bytes;
}

}  // namespace

QImage PictureImage(const PictureSheet& sheet, const PaintPicture& paint, qreal scale) {
  const QSize size(static_cast<int>(std::ceil(sheet.size.width() * scale)),
                   static_cast<int>(std::ceil(sheet.size.height() * scale)));
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  // At scale 1 this is 96 / 0.0254 ≈ 3780 dots per metre, and at scale 2 about 7559. The printed
  // size stays the same as the pixel count grows.
  image.setDotsPerMeterX(static_cast<int>(std::lround(kPictureDpi * scale / 0.0254)));
  image.setDotsPerMeterY(image.dotsPerMeterX());
  QPainter painter(&image);
  // Scaling the painter lets `paint` draw in scale-1 pixels.
  painter.scale(scale, scale);
  paint(painter);
  painter.end();
  return image;
}

QByteArray PictureBytes(const PictureSheet& sheet, const PaintPicture& paint,
                        PictureFormat format) {
  switch (format) {
    case PictureFormat::kPng:
      return PngBytes(sheet, paint);
    case PictureFormat::kSvg:
      return SvgBytes(sheet, paint);
    case PictureFormat::kPdf:
      return PdfBytes(sheet, paint);
  }
  // Reached only for a value outside the three cases, and gives the empty result.
  return {};
}

}  // namespace quorel
