// SPDX-License-Identifier: GPL-3.0-or-later
// The matrix beside the table: the selected find's matrix in the matrix window's own picture
// (ui/matrix_canvas.h), the search's other words marked, and the verse of the cell under the
// pointer. Built on a worker thread from the text the workbench read once.
#pragma once

#include <QString>
#include <QThreadPool>
#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "search/find.h"

class QLabel;
class QScrollArea;

namespace quorel {

class MatrixCanvas;
struct BuiltMatrix;
struct MatrixData;
struct MatrixJobResult;

class MatrixPane final : public QWidget {
  Q_OBJECT

 public:
  explicit MatrixPane(QWidget* parent = nullptr);
  ~MatrixPane() override;

  // Builds the matrix of `find` of `word` (prepared) in `text`, marking `other_words`.
  void ShowFind(std::shared_ptr<const MatrixData> text, const std::filesystem::path& data_file,
                const std::u16string& word, const Find& find,
                std::vector<std::u16string> other_words);
  // Shows nothing, with `status` in place of the matrix.
  void Clear(const QString& status);
  // The matrix shown, once built; null before.
  const BuiltMatrix* Shown() const { return built_.get(); }
  QString Status() const;

 signals:
  // The matrix of the latest find is on show, or why there is none.
  void MatrixShown();

 private:
  void Show(std::uint64_t generation, const MatrixJobResult& result);
  void ShowCell(std::optional<std::pair<std::int32_t, std::int32_t>> cell);

  MatrixCanvas* canvas_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QLabel* summary_ = nullptr;
  QLabel* cell_ = nullptr;
  std::uint64_t generation_ = 0;
  std::shared_ptr<const MatrixData> text_;
  std::shared_ptr<const BuiltMatrix> built_;
  QThreadPool pool_;
};

}  // namespace quorel
