// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/matrix_canvas.h"

#include <QMouseEvent>
#include <QPainter>

#include "matrix_draw/matrix_picture.h"

namespace quorel {

MatrixCanvas::MatrixCanvas(Hover hover, QWidget* parent)
    : QWidget(parent), hover_(std::move(hover)) {
  // Mouse tracking makes moves without a pressed button reach mouseMoveEvent, so the hover is
  // reported continuously.
  setMouseTracking(true);
  setObjectName(QStringLiteral("matrixPicture"));
}

MatrixCanvas::~MatrixCanvas() = default;

void MatrixCanvas::SetMatrix(std::shared_ptr<const Matrix> matrix, const PictureNotes& notes) {
  matrix_ = std::move(matrix);
  // A null matrix gives a null layout, which paintEvent and mouseMoveEvent test before use.
  layout_ = matrix_ ? std::make_unique<MatrixPictureLayout>(*matrix_, notes) : nullptr;
  Resize();
}

void MatrixCanvas::SetZoom(qreal zoom) {
  zoom_ = zoom;
  Resize();
}

void MatrixCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (matrix_) {
    // Painting is in layout coordinates scaled by the zoom. mouseMoveEvent divides by the same
    // zoom to map the pointer back to a cell.
    painter.scale(zoom_, zoom_);
    PaintMatrix(painter, *matrix_, *layout_);
  }
}

void MatrixCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (layout_) {
    hover_(layout_->CellAt(event->position() / zoom_));
  }
}

void MatrixCanvas::leaveEvent(QEvent*) {
  hover_(std::nullopt);
}

void MatrixCanvas::Resize() {
  // Without a matrix the canvas keeps a 200 by 100 blank area.
  const QSizeF size = layout_ ? layout_->Size() * zoom_ : QSizeF(200, 100);
  setFixedSize(size.toSize());
  update();
}

}  // namespace quorel
