// SPDX-License-Identifier: GPL-3.0-or-later
// The matrix window: the matrix picture of one find, with the choice of row width, other words
// to mark, the words of a word list to mark, zoom and export, and the search for the best matrix
// of the find's word with the other words (ui/cluster_panel.h). Several may be open at once; each
// reads the data file and builds its matrix on a worker thread, so neither this window nor a
// running search waits for it.
#pragma once

#include <QString>
#include <QThreadPool>
#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cluster/cluster_search.h"
#include "matrix/matrix.h"
#include "matrix_draw/matrix_picture.h"
#include "support/expected.h"

class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;

namespace quorel {

class ClusterPanel;
class MatrixCanvas;
class MatrixWordsPanel;
struct BuiltMatrix;
struct MatrixData;
struct MatrixJobResult;
struct WordList;

class MatrixWindow final : public QWidget {
  Q_OBJECT

 public:
  // The find of `word` (as typed or as the result box shows it) at `skip` from `position`, in
  // the data file `data_file`.
  MatrixWindow(const std::u16string& word, std::int32_t skip, std::int32_t position,
               std::filesystem::path data_file, QWidget* parent = nullptr);
  ~MatrixWindow() override;

  // Adds a word to mark; false, with the reason shown, when it is not 2 or more Hebrew letters.
  bool AddWord(const QString& typed);
  // Rows of `width` letters around the find.
  void SetRowWidth(std::int32_t width);
  void SetZoom(qreal zoom);
  // Marks every word of the word list `file` that stands in the matrix, from the next matrix
  // built on (none when `file` is empty); a list that cannot be read is said in the status line
  // and marks nothing.
  void MarkDictionaryWords(const std::filesystem::path& file);
  // Writes the picture shown to `file` (.svg, .png or .pdf).
  Expected<void, QString> ExportTo(const QString& file);

  // The matrix on show, once one is built from the latest choices; null before.
  const Matrix* Shown() const;
  bool IsUpToDate() const { return shown_generation_ == generation_ && built_ != nullptr; }
  // The status line as written (without the marks that order it on screen).
  QString Status() const;
  // What the picture says under its legend (shown and exported alike): how a best matrix was
  // chosen and whether it was tested against chance, what a word list's words come to.
  PictureNotes Notes() const;
  // What the legend says of the word list's words in the matrix shown; empty without a list.
  QString DictionaryText() const;
  ClusterPanel* Clusters() const { return cluster_panel_; }

 signals:
  // A matrix built from the latest choices is on show (or its failure is).
  void MatrixShown();

 private:
  void CreateControls();
  void FillWidthChoices();
  void ShowFind(std::int32_t skip, std::int32_t position);
  void OpenCluster(const Cluster& cluster);
  void WordsChanged();
  MatrixRequest Request() const;
  void Recompute();
  void Show(std::uint64_t generation, const MatrixJobResult& result);
  void ShowCell(std::optional<std::pair<std::int32_t, std::int32_t>> cell);
  void OnWidthChoice(int index);
  void OnExport();
  void SetStatus(const QString& text);
  void ShowNotes();

  std::u16string word_;
  std::int32_t skip_;
  std::int32_t position_;
  std::filesystem::path data_file_;
  std::int32_t row_width_;
  std::optional<Cluster> cluster_;         // the cluster shown, or none: rows around the find
  std::filesystem::path dictionary_file_;  // the word list to mark, or empty

  QComboBox* width_choice_ = nullptr;
  QSpinBox* width_box_ = nullptr;
  QComboBox* zoom_choice_ = nullptr;
  MatrixWordsPanel* words_ = nullptr;
  ClusterPanel* cluster_panel_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  MatrixCanvas* canvas_ = nullptr;
  QLabel* status_ = nullptr;
  QString status_text_;

  std::uint64_t generation_ = 0;
  std::uint64_t shown_generation_ = 0;
  std::shared_ptr<const MatrixData> data_;
  std::shared_ptr<const WordList> dictionary_;  // the list of dictionary_file_, once read
  std::shared_ptr<const BuiltMatrix> built_;
  QThreadPool pool_;
};

}  // namespace quorel
