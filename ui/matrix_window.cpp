// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/matrix_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include "cluster/cluster_matrix.h"
#include "matrix/matrix_plain_text.h"
#include "matrix_draw/logical_order.h"
#include "ui/cluster_panel.h"
#include "ui/matrix_canvas.h"
#include "ui/matrix_data.h"
#include "ui/matrix_export_choice.h"
#include "ui/matrix_words_panel.h"

namespace quorel {
namespace {

// Width choices try splitting the skip into 1 up to this many parts.
constexpr int kMostSplits = 10;
const qreal kZooms[] = {0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0};
// An index into kZooms, not a zoom factor.
constexpr int kDefaultZoom = 2;  // 100 %

}  // namespace

// The window starts with the single-part split of the skip, the width that FillWidthChoices offers
// first.
MatrixWindow::MatrixWindow(const std::u16string& word, std::int32_t skip, std::int32_t position,
                           std::filesystem::path data_file, QWidget* parent)
    : QWidget(parent, Qt::Window),
      word_(PrepareMatrixWord(word)),
      skip_(skip),
      position_(position),
      data_file_(std::move(data_file)),
      row_width_(SplitRowWidth(skip, 1)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("MatrixWindow"));
  // A single thread runs the build jobs one after another; a job made stale by a later choice
  // still runs, and Show drops its result by generation.
  pool_.setMaxThreadCount(1);
  CreateControls();
  // ShowFind needs row_width_ already set, since FillWidthChoices selects the choice matching it;
  // Recompute then starts the first build.
  ShowFind(skip, position);
  resize(900, 760);
  Recompute();
}

MatrixWindow::~MatrixWindow() {
  // A matrix still being built posts to this window when done: wait for it.
  pool_.clear();
  pool_.waitForDone();
}

void MatrixWindow::CreateControls() {
  width_choice_ = new QComboBox(this);
  width_choice_->setObjectName(QStringLiteral("widthChoice"));
  width_box_ = new QSpinBox(this);
  width_box_->setObjectName(QStringLiteral("widthBox"));
  width_box_->setSuffix(QStringLiteral(" letters"));
  zoom_choice_ = new QComboBox(this);
  zoom_choice_->setObjectName(QStringLiteral("zoomChoice"));
  for (const qreal zoom : kZooms) {
    zoom_choice_->addItem(QStringLiteral("%1 %").arg(qRound(zoom * 100)), zoom);
  }
  zoom_choice_->setCurrentIndex(kDefaultZoom);
  auto* export_button = new QPushButton(QStringLiteral("Export..."), this);
  export_button->setObjectName(QStringLiteral("exportButton"));

  words_ = new MatrixWordsPanel(
      {[this] { WordsChanged(); },
       [this](const std::filesystem::path& file) { MarkDictionaryWords(file); },
       [this](const QString& sentence) { SetStatus(sentence); }},
      this);
  cluster_panel_ = new ClusterPanel(
      [this] {
        // The query is made when the panel asks, so it carries the words marked at that time and
        // data_, which is null until a first job has returned.
        return ClusterQuery{word_, words_->Words(), data_file_, data_};
      },
      [this](const Cluster& cluster) { OpenCluster(cluster); }, [this] { ShowNotes(); }, skip_,
      this);
  canvas_ = new MatrixCanvas(
      [this](std::optional<std::pair<std::int32_t, std::int32_t>> cell) { ShowCell(cell); }, this);
  scroll_ = new QScrollArea(this);
  scroll_->setWidget(canvas_);
  scroll_->setBackgroundRole(QPalette::Base);
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("matrixStatus"));
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* choices = new QHBoxLayout;
  choices->addWidget(new QLabel(QStringLiteral("Row width:"), this));
  choices->addWidget(width_choice_);
  choices->addWidget(width_box_);
  choices->addSpacing(16);
  choices->addWidget(new QLabel(QStringLiteral("Zoom:"), this));
  choices->addWidget(zoom_choice_);
  choices->addStretch();
  choices->addWidget(export_button);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(choices);
  layout->addWidget(words_);
  layout->addWidget(cluster_panel_);
  layout->addWidget(scroll_, 1);
  layout->addWidget(status_);

  // activated fires only on a user's choice, not on the setCurrentIndex calls made in
  // FillWidthChoices, so refilling the choices starts no build.
  connect(width_choice_, &QComboBox::activated, this, &MatrixWindow::OnWidthChoice);
  connect(width_box_, &QSpinBox::editingFinished, this, [this] {
    // editingFinished also fires when focus leaves with the value unchanged; this compare keeps
    // that from rebuilding and from dropping a shown cluster.
    if (width_box_->value() != row_width_) {
      width_choice_->setCurrentIndex(width_choice_->count() - 1);
      SetRowWidth(width_box_->value());
    }
  });
  connect(zoom_choice_, &QComboBox::currentIndexChanged, this,
          [this](int index) { SetZoom(zoom_choice_->itemData(index).toReal()); });
  connect(export_button, &QPushButton::clicked, this, &MatrixWindow::OnExport);
}

// The widths that split the find's skip, then "Other width".
void MatrixWindow::FillWidthChoices() {
  width_choice_->clear();
  for (int parts = 1; parts <= kMostSplits; ++parts) {
    const std::int32_t width = SplitRowWidth(skip_, parts);
    // The whole skip is always offered; splits stop at the first one narrower than kMinRowWidth,
    // since more parts only give narrower rows.
    if (parts > 1 && width < kMinRowWidth) {
      break;
    }
    width_choice_->addItem(parts == 1
                               ? QStringLiteral("Skip: %1 letters").arg(width)
                               : QStringLiteral("Skip / %1: %2 letters").arg(parts).arg(width),
                           width);
  }
  // Item data 0 marks "Other width"; OnWidthChoice reads any width of 0 or less as a request to
  // type one.
  width_choice_->addItem(QStringLiteral("Other width"), 0);
  const int chosen = width_choice_->findData(row_width_);
  // A width that matches no split, e.g. one from a cluster or typed in the box, selects "Other
  // width".
  width_choice_->setCurrentIndex(chosen >= 0 ? chosen : width_choice_->count() - 1);
  // The range is widened to take in row_width_, so that setValue does not clamp a cluster's width
  // that lies outside kMinRowWidth..kMaxRowWidth.
  width_box_->setRange(std::min(kMinRowWidth, row_width_), std::max(kMaxRowWidth, row_width_));
  width_box_->setValue(row_width_);
}

// Makes the find at `skip` from `position` the window's find: its title and width choices.
void MatrixWindow::ShowFind(std::int32_t skip, std::int32_t position) {
  skip_ = skip;
  position_ = position;
  setWindowTitle(QStringLiteral("Matrix: %1, skip %2, position %3")
                     .arg(QString::fromStdString(WordAsWritten(word_)))
                     .arg(skip)
                     .arg(position));
  FillWidthChoices();
}

void MatrixWindow::OpenCluster(const Cluster& cluster) {
  cluster_ = cluster;
  // The width is set before ShowFind so that the refilled choices select the cluster's width.
  row_width_ = cluster.width;
  ShowFind(cluster.key.skip, cluster.key.start);
  Recompute();
}

bool MatrixWindow::AddWord(const QString& typed) {
  return words_->AddWord(typed);
}

// A cluster found for other words is not theirs: back to rows around its key find.
void MatrixWindow::WordsChanged() {
  cluster_.reset();
  cluster_panel_->Forget(QStringLiteral("The words changed: find the best matrix again."));
  Recompute();
}

void MatrixWindow::SetRowWidth(std::int32_t width) {
  // A width below 1 becomes 1; choosing a width by hand leaves the cluster, returning to rows
  // around the find.
  row_width_ = std::max(1, width);
  cluster_.reset();
  // Setting the value from code does not emit editingFinished, so this does not call back into
  // SetRowWidth.
  width_box_->setValue(row_width_);
  Recompute();
}

void MatrixWindow::SetZoom(qreal zoom) {
  canvas_->SetZoom(zoom);
}

void MatrixWindow::OnWidthChoice(int index) {
  const int width = width_choice_->itemData(index).toInt();
  if (width > 0) {
    SetRowWidth(width);
  } else {
    width_box_->setFocus();
    width_box_->selectAll();
  }
}

void MatrixWindow::MarkDictionaryWords(const std::filesystem::path& file) {
  dictionary_file_ = file;
  // Clearing the read list makes the next job read `file`; an empty `file` means no list, and the
  // Unmark button is disabled to match.
  dictionary_.reset();
  words_->SetListMarked(!file.empty());
  Recompute();
}

MatrixRequest MatrixWindow::Request() const {
  // A shown cluster decides the whole request; skip_, position_ and row_width_ apply only without
  // one.
  if (cluster_) {
    return ClusterMatrixRequest(*cluster_, word_, words_->Words());
  }
  MatrixRequest request;
  request.word = word_;
  // The find is its skip, its start and its length in letters.
  request.find = {skip_, position_, static_cast<std::int32_t>(word_.size())};
  request.row_width = row_width_;
  request.other_words = words_->Words();
  return request;
}

void MatrixWindow::Recompute() {
  // Each build gets the next number; Show draws only the result carrying the latest one, so quick
  // changes of choice never show an older matrix last.
  const std::uint64_t generation = ++generation_;
  SetStatus(QStringLiteral("Building the matrix..."));
  // The job captures a copy of everything it needs, so the worker thread reads no member of the
  // window; the result comes back through a queued call onto the window's thread.
  pool_.start([this, generation,
               job = MatrixJob{Request(), data_file_, data_, dictionary_file_, dictionary_}] {
    MatrixJobResult result = RunMatrixJob(job);
    QMetaObject::invokeMethod(
        this, [this, generation, result] { Show(generation, result); }, Qt::QueuedConnection);
  });
}

void MatrixWindow::Show(std::uint64_t generation, const MatrixJobResult& result) {
  // Data read by a stale job is still kept, because every job reads the same data_file_; this
  // spares later jobs a second read.
  if (!data_) {
    data_ = result.data;
  }
  if (generation != generation_) {
    return;  // a later choice is being built
  }
  // A read list is kept only if it is for the file still chosen, so a list read for a file since
  // replaced or unmarked is not reused.
  if (!dictionary_file_.empty() && !dictionary_ && result.list &&
      result.list->file == dictionary_file_) {
    dictionary_ = result.list;
  }
  shown_generation_ = generation;
  built_ = result.built ? *result.built : nullptr;
  // The aliasing shared_ptr hands the canvas just the matrix while keeping the whole BuiltMatrix
  // alive.
  canvas_->SetMatrix(built_ ? std::shared_ptr<const Matrix>(built_, &built_->matrix) : nullptr,
                     Notes());
  words_->SetListText(built_ ? QString::fromStdString(built_->dictionary_lines).trimmed()
                             : QString());
  QString status =
      built_ ? QString::fromStdString(MatrixSummary(built_->matrix)) : result.built.error();
  // A list that could not be read is dropped from the choices, so later builds do not try it
  // again, and Unmark is disabled.
  if (!result.list_failure.isEmpty() && generation == generation_) {
    status = QStringLiteral("No words marked: %1.").arg(result.list_failure);
    dictionary_file_.clear();
    words_->SetListMarked(false);
  }
  SetStatus(status);
  emit MatrixShown();
}

void MatrixWindow::ShowCell(std::optional<std::pair<std::int32_t, std::int32_t>> cell) {
  // Hovering says nothing until a matrix is shown.
  if (!built_) {
    return;
  }
  const Matrix& matrix = built_->matrix;
  // No cell means the pointer has left the cells: the status line goes back to the matrix summary
  // and the tooltip is cleared.
  if (!cell) {
    SetStatus(QString::fromStdString(MatrixSummary(matrix)));
    canvas_->setToolTip(QString());
    return;
  }
  const QString text = CellDescription(matrix, cell->first, cell->second, data_.get());
  SetStatus(text);
  // The tooltip gets the text reordered for display, while SetStatus keeps the unordered text for
  // Status().
  canvas_->setToolTip(InLogicalOrder(text));
}

const Matrix* MatrixWindow::Shown() const {
  return built_ ? &built_->matrix : nullptr;
}

QString MatrixWindow::Status() const {
  return status_text_;
}

void MatrixWindow::SetStatus(const QString& text) {
  status_text_ = text;
  status_->setText(InLogicalOrder(text));
}

PictureNotes MatrixWindow::Notes() const {
  // The cluster panel's notes belong only to a shown cluster; rows around a plain find start with
  // no notes.
  PictureNotes notes = cluster_ ? cluster_panel_->Notes() : PictureNotes();
  if (built_ && !built_->dictionary_summary.empty()) {
    notes.push_back(QString::fromStdString(built_->dictionary_summary) + QLatin1Char('.'));
  }
  return notes;
}

void MatrixWindow::ShowNotes() {
  if (built_) {
    // The cluster panel calls this to redraw the same matrix with new notes; without a matrix
    // there is nothing to redraw.
    canvas_->SetMatrix(std::shared_ptr<const Matrix>(built_, &built_->matrix), Notes());
  }
}

QString MatrixWindow::DictionaryText() const {
  return words_->ListText();
}

Expected<void, QString> MatrixWindow::ExportTo(const QString& file) {
  if (!built_) {
    return Unexpected(QStringLiteral("There is no matrix to export yet."));
  }
  return ExportMatrixPicture(built_->matrix, file, Notes());
}

void MatrixWindow::OnExport() {
  // The suggested file name uses skip_ and position_, which opening a cluster changes through
  // ShowFind.
  const QString file = AskExportFile(this, skip_, position_);
  if (file.isEmpty()) {
    return;
  }
  if (const Expected<void, QString> written = ExportTo(file); !written) {
    // A failed export is shown in a dialog; a successful one is reported in the status line.
    QMessageBox::warning(this, windowTitle(), written.error());
  } else {
    SetStatus(QStringLiteral("Wrote %1").arg(file));
  }
}

}  // namespace quorel
