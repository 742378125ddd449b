// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/matrix_pane.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "matrix/matrix_plain_text.h"
#include "ui/matrix_canvas.h"
#include "ui/matrix_data.h"

namespace quorel {

// Builds the pane once: the canvas reports the cell under the pointer, or none, through the
// callback, which refreshes the cell line. The closing Clear leaves generation_ at 1 and puts the
// prompt where the summary goes.
MatrixPane::MatrixPane(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("matrixPane"));
  setAccessibleName(QStringLiteral("Matrix of the selected find"));
  canvas_ = new MatrixCanvas(
      [this](std::optional<std::pair<std::int32_t, std::int32_t>> cell) { ShowCell(cell); }, this);
  canvas_->setAccessibleName(QStringLiteral("Matrix picture"));
  scroll_ = new QScrollArea(this);
  scroll_->setWidget(canvas_);
  scroll_->setBackgroundRole(QPalette::Base);
  scroll_->setAccessibleName(QStringLiteral("Matrix"));
  summary_ = new QLabel(this);
  summary_->setObjectName(QStringLiteral("matrixSummary"));
  summary_->setAccessibleName(QStringLiteral("Matrix summary"));
  summary_->setWordWrap(true);
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  cell_ = new QLabel(this);
  cell_->setObjectName(QStringLiteral("matrixCell"));
  cell_->setAccessibleName(QStringLiteral("Letter under the pointer"));
  cell_->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The stretch of 1 gives the scroll area all the height the two labels leave over.
  layout->addWidget(scroll_, 1);
  layout->addWidget(cell_);
  layout->addWidget(summary_);
  Clear(QStringLiteral("Select a find to see its matrix."));
}

// A build still running on the pool captures this, so the destructor drops the builds not yet
// started and waits for the running one before any member goes.
MatrixPane::~MatrixPane() {
  pool_.clear();
  pool_.waitForDone();
}

// Raising generation_ makes Show drop a build that is still running for an earlier find when its
// result arrives.
void MatrixPane::Clear(const QString& status) {
  ++generation_;
  built_.reset();
  canvas_->SetMatrix(nullptr);
  summary_->setText(status);
  cell_->clear();
}

QString MatrixPane::Status() const {
  return summary_->text();
}

void MatrixPane::ShowFind(std::shared_ptr<const MatrixData> text,
                          const std::filesystem::path& data_file, const std::u16string& word,
                          const Find& find, std::vector<std::u16string> other_words) {
  // Each call takes a new generation. For example, finds A and B clicked quickly get 5 and 6; A's
  // result comes back with 5, which is no longer generation_, and is ignored.
  const std::uint64_t generation = ++generation_;
  // The text is kept for ShowCell's verse lookups, because `text` itself is moved into the job
  // below.
  text_ = text;
  MatrixRequest request;
  request.word = word;
  request.find = {find.skip, find.position, static_cast<std::int32_t>(word.size())};
  request.row_width = SplitRowWidth(find.skip, 1);
  request.other_words = std::move(other_words);
  summary_->setText(QStringLiteral("Building the matrix..."));
  // RunMatrixJob runs on a pool thread. Its result comes back through a queued call on this
  // object, so Show and every widget change happen on the pane's own thread.
  pool_.start([this, generation,
               job = MatrixJob{std::move(request), data_file, std::move(text), {}, nullptr}] {
    MatrixJobResult result = RunMatrixJob(job);
    QMetaObject::invokeMethod(
        this, [this, generation, result] { Show(generation, result); }, Qt::QueuedConnection);
  });
}

void MatrixPane::Show(std::uint64_t generation, const MatrixJobResult& result) {
  if (generation != generation_) {
    return;  // a later find is being built
  }
  // result.built is either the built matrix or the sentence saying why there is none. On failure,
  // built_ becomes null and the summary shows that sentence.
  built_ = result.built ? *result.built : nullptr;
  // The aliasing shared_ptr points at the Matrix but owns the whole BuiltMatrix, so the canvas
  // keeps it alive even after built_ is replaced.
  canvas_->SetMatrix(built_ ? std::shared_ptr<const Matrix>(built_, &built_->matrix) : nullptr);
  summary_->setText(built_ ? QString::fromStdString(MatrixSummary(built_->matrix))
                           : result.built.error());
  cell_->clear();
  emit MatrixShown();
}

// With no matrix built, or the pointer off the matrix, the cell line is emptied.
void MatrixPane::ShowCell(std::optional<std::pair<std::int32_t, std::int32_t>> cell) {
  if (!built_ || !cell) {
    cell_->clear();
    return;
  }
  cell_->setText(CellDescription(built_->matrix, cell->first, cell->second, text_.get()));
}

}  // namespace quorel
