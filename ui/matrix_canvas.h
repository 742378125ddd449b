// SPDX-License-Identifier: GPL-3.0-or-later
// The matrix picture of the matrix window, scaled by the zoom; tells its window which cell the
// mouse is over.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "matrix/matrix.h"
#include "matrix_draw/matrix_picture.h"

namespace quorel {

class MatrixCanvas final : public QWidget {
 public:
  // The cell (row, column) under the mouse, or none when it leaves the picture.
  using Hover = std::function<void(std::optional<std::pair<std::int32_t, std::int32_t>>)>;

  MatrixCanvas(Hover hover, QWidget* parent);
  ~MatrixCanvas() override;

  // Shows `matrix` with `notes` under its legend.
  void SetMatrix(std::shared_ptr<const Matrix> matrix, const PictureNotes& notes = {});
  void SetZoom(qreal zoom);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent*) override;

 private:
  void Resize();

  Hover hover_;
  std::shared_ptr<const Matrix> matrix_;
  std::unique_ptr<MatrixPictureLayout> layout_;
  qreal zoom_ = 1;
};

}  // namespace quorel
