// SPDX-License-Identifier: GPL-3.0-or-later
// The workbench window's search: read the question, run it off the window's thread, move its
// finds into the table as they come, and say what it came to.
#include <QCheckBox>
#include <QDateTime>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include "workbench/find_table_model.h"
#include "workbench/matrix_pane.h"
#include "workbench/search_summary.h"
#include "workbench/typed_words.h"
#include "workbench/where_pane.h"
#include "workbench/workbench_window.h"

namespace quorel {
namespace {

constexpr int kProgressSteps = 1000;
constexpr std::size_t kMostWords = 64;
// The most finds moved into the table at one tick: few enough that an input event waits for
// them well under 50 ms, many enough that ten million arrive in a few seconds.
constexpr std::size_t kFindsATick = 50000;

}  // namespace

bool WorkbenchWindow::Search() {
  if (job_ && !job_->Finished()) {
    return false;  // one search at a time; Stop ends it
  }
  if (!opened_) {
    Say(QStringLiteral("No text is open: open one with File > Open text (Ctrl+O)."));
    return false;
  }
  TypedWords words = ReadTypedWords(word_box_->text());
  if (!words.refusal.isEmpty()) {
    Say(words.refusal);
    return false;
  }
  if (words.prepared.size() > kMostWords) {
    Say(QStringLiteral("At most %1 words can be searched at once.").arg(kMostWords));
    return false;
  }
  // Return in the range box searches before the box reports its edit: the range typed is read
  // here, so that what is shown is what is searched.
  const QString typed_range = where_->RangeBox()->text().trimmed();
  if ((!where_->RangeHolds() || typed_range != where_->Range()) &&
      !where_->ApplyRange(typed_range)) {
    return false;  // the range's sentence is shown
  }
  Say(QString());
  SearchRequest request;
  request.data_file = opened_->file;
  request.words = words.prepared;
  request.range = where_->Range().toStdString();
  request.min_skip = where_->MinSkip();
  request.max_skip = where_->MaxSkip();
  request.both_directions = both_->isChecked();
  request.fold_finals = fold_->isChecked();

  table_->setSortingEnabled(false);
  model_->Reset(opened_->data, std::move(words.prepared));
  matrix_->Clear(QStringLiteral("Select a find to see its matrix."));
  summary_->setText(QStringLiteral("Searching..."));
  progress_->setValue(0);
  started_ms_ = QDateTime::currentMSecsSinceEpoch();
  job_ = std::make_unique<SearchJob>(std::move(request));
  SetSearching(true);
  timer_->start();
  return true;
}

void WorkbenchWindow::Stop() {
  if (job_ && !job_->Finished()) {
    job_->Stop();
  }
}

void WorkbenchWindow::SetSearching(bool searching) {
  search_button_->setEnabled(!searching);
  stop_button_->setEnabled(searching);
}

void WorkbenchWindow::Tick() {
  if (!job_) {
    timer_->stop();
    return;
  }
  const bool finished = job_->Finished();  // read first: every find is handed over before it
  batch_.clear();
  job_->TakeFinds(batch_, kFindsATick);
  model_->Append(batch_);
  ShowProgress(job_->Progress());
  if (finished && batch_.size() < kFindsATick) {
    Finish();  // every find is in the table
  }
}

void WorkbenchWindow::ShowProgress(const SearchProgress& progress) {
  if (progress.skips_total > 0) {
    progress_->setValue(
        static_cast<int>(progress.skips_done * kProgressSteps / progress.skips_total));
  }
  const SearchRequest& request = job_->Request();
  progress_text_->setText(ProgressLine(request.words, progress, request.min_skip, request.max_skip,
                                       QDateTime::currentMSecsSinceEpoch() - started_ms_));
}

void WorkbenchWindow::Finish() {
  timer_->stop();
  const bool done = job_->Outcome() == RunOutcome::kDone;
  const SearchProgress progress = job_->Progress();
  const bool stopped =
      job_->Outcome() == RunOutcome::kAborted || job_->Outcome() == RunOutcome::kWindowGone;
  if (done) {
    progress_->setValue(kProgressSteps);
    summary_->setText(SummaryLine(job_->Request().words, job_->Tallies(), true, progress));
  } else if (stopped) {
    summary_->setText(SummaryLine(job_->Request().words, job_->Tallies(), false, progress));
  } else {
    summary_->clear();
    Say(job_->Failure().isEmpty() ? QStringLiteral("The search could not be run.")
                                  : job_->Failure());
  }
  progress_text_->setText(done      ? QStringLiteral("Done.")
                          : stopped ? QStringLiteral("Stopped.")
                                    : QString());
  job_.reset();
  SetSearching(false);
  // No column is chosen yet: the table keeps the run's order until a heading is clicked.
  table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  table_->setSortingEnabled(true);
  emit SearchEnded();
}

void WorkbenchWindow::ShowSelectedMatrix() {
  const QModelIndex current = table_->selectionModel()->currentIndex();
  if (!current.isValid() || !opened_) {
    return;
  }
  const WorkbenchFind& find = model_->At(current.row());
  std::vector<std::u16string> others;
  for (const std::u16string& word : model_->Words()) {
    if (word != model_->WordOf(find)) {
      others.push_back(word);
    }
  }
  matrix_->ShowFind(opened_->data, opened_->file, model_->WordOf(find),
                    model_->FindAt(current.row()), std::move(others));
}

}  // namespace quorel
