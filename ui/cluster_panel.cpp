// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/cluster_panel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "matrix/matrix_plain_text.h"
#include "matrix_draw/logical_order.h"
#include "ui/cluster_chance_test.h"
#include "ui/cluster_search_job.h"
#include "ui/matrix_data.h"

namespace quorel {
namespace {

// The default key skip range; the largest is raised to the size of key_skip when that is bigger,
// e.g. key_skip -1500 gives 2 to 1500.
constexpr int kDefaultMinSkip = 2;
constexpr int kDefaultMaxSkip = 1000;

}  // namespace

ClusterPanel::ClusterPanel(Ask ask, Open open, std::function<void()> notes_changed,
                           std::int32_t key_skip, QWidget* parent)
    : QWidget(parent),
      ask_(std::move(ask)),
      notes_changed_(std::move(notes_changed)),
      open_(std::move(open)) {
  setObjectName(QStringLiteral("clusterPanel"));
  // One search at a time: Find refuses while searching_ is set, and the destructor's clear() drops
  // any queued task.
  pool_.setMaxThreadCount(1);
  CreateControls(key_skip);
  UpdateButtons();
}

ClusterPanel::~ClusterPanel() {
  // A search still running posts to this panel when done: stop it and wait.
  stop_.request_stop();
  pool_.clear();
  pool_.waitForDone();
}

void ClusterPanel::CreateControls(std::int32_t key_skip) {
  const auto skip_box = [this](const char* name, int value) {
    auto* box = new QSpinBox(this);
    box->setObjectName(QLatin1String(name));
    box->setRange(1, std::numeric_limits<int>::max());
    box->setValue(value);
    return box;
  };
  min_box_ = skip_box("clusterMinSkip", kDefaultMinSkip);
  max_box_ =
      skip_box("clusterMaxSkip",
               std::max(kDefaultMaxSkip, static_cast<int>(std::abs(std::int64_t{key_skip}))));
  both_box_ = new QCheckBox(QStringLiteral("Both directions"), this);
  both_box_->setObjectName(QStringLiteral("clusterBoth"));
  both_box_->setChecked(true);
  both_box_->setToolTip(QStringLiteral(
      "Also read the key word backwards; the other words are always read both ways"));
  const auto button = [this](const QString& text, const char* name) {
    auto* made = new QPushButton(text, this);
    made->setObjectName(QLatin1String(name));
    return made;
  };
  find_button_ = button(QStringLiteral("Find the best matrix"), "findBestButton");
  find_button_->setToolTip(QStringLiteral(
      "The most compact matrix of this word and the other words in the list, over the key "
      "word's finds at these skips (see quorel-study cluster)"));
  stop_button_ = button(QStringLiteral("Stop"), "stopClusterButton");
  previous_button_ = button(QStringLiteral("Previous"), "previousClusterButton");
  next_button_ = button(QStringLiteral("Next"), "nextClusterButton");
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("clusterStatus"));
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  status_->setWordWrap(true);
  // The chance test's verdict is part of the notes only while a matrix is shown, so its changes
  // are passed on only then.
  chance_ = new ClusterChanceTest(
      [this] {
        if (current_ >= 0 && notes_changed_) {
          notes_changed_();
        }
      },
      this);

  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("Key skips from"), this));
  row->addWidget(min_box_);
  row->addWidget(new QLabel(QStringLiteral("to"), this));
  row->addWidget(max_box_);
  row->addWidget(both_box_);
  row->addWidget(find_button_);
  row->addWidget(stop_button_);
  row->addWidget(previous_button_);
  row->addWidget(next_button_);
  row->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(row);
  layout->addWidget(status_);
  layout->addWidget(chance_);

  connect(find_button_, &QPushButton::clicked, this, &ClusterPanel::Find);
  connect(stop_button_, &QPushButton::clicked, this, &ClusterPanel::Stop);
  connect(previous_button_, &QPushButton::clicked, this, [this] { Step(-1); });
  connect(next_button_, &QPushButton::clicked, this, [this] { Step(1); });
}

void ClusterPanel::Find() {
  if (searching_) {
    return;
  }
  ClusterQuery query = ask_();
  // Without another word in the list there is nothing to cluster the key with.
  if (query.others.empty()) {
    SetStatus(QStringLiteral("Add at least one other word to the list first."));
    return;
  }
  StudySkips key_skips{min_box_->value(), max_box_->value(), both_box_->isChecked()};
  if (key_skips.min > key_skips.max) {
    SetStatus(QStringLiteral("The smallest skip must not be above the largest."));
    return;
  }
  clusters_.clear();
  current_ = -1;
  // Old matrices and the chance test are cleared before the search, so no earlier matrix stays
  // beside the new status.
  chance_->Ask(std::nullopt);
  key_skips_ = SkipsText(key_skips);
  searching_ = true;
  // A fresh stop_source: the previous one may already be asked to stop, and its token stays with
  // that search.
  stop_ = std::stop_source();
  // Each search is numbered; Finish drops an outcome whose number is no longer search_, e.g. after
  // Forget raised it.
  const std::uint64_t search = ++search_;
  SetStatus(QStringLiteral("Searching for the best matrix..."));
  UpdateButtons();
  // The query is moved in and the skips copied; the task reads only these and the token, and hands
  // its outcome back to the GUI thread with a queued call.
  pool_.start([this, search, query = std::move(query), key_skips, stop = stop_.get_token()] {
    const ClusterOutcome outcome = SearchClusters(query, key_skips, stop);
    QMetaObject::invokeMethod(
        this, [this, search, outcome] { Finish(search, outcome); }, Qt::QueuedConnection);
  });
}

void ClusterPanel::Stop() {
  if (searching_) {
    stop_.request_stop();
    SetStatus(QStringLiteral("Stopping..."));
  }
}

void ClusterPanel::Finish(std::uint64_t search, const ClusterOutcome& outcome) {
  if (search != search_) {
    return;  // a search since forgotten
  }
  searching_ = false;
  clusters_ = outcome.clusters;
  key_finds_ = outcome.key_finds;
  // An empty outcome shows either that it was stopped or the search's own failure message.
  if (clusters_.empty()) {
    SetStatus(outcome.stopped ? QStringLiteral("Stopped before any matrix was found.")
                              : outcome.failure);
    UpdateButtons();
    return;
  }
  // A stopped search's best need not be the text's best, so the chance test gets a reason rather
  // than a question; only a complete search is offered, with the clusters' study value as the real
  // result.
  if (outcome.stopped) {
    chance_->Ask(std::nullopt,
                 QStringLiteral("the search was stopped, so its best is not the text's best; "
                                "find the best matrix to the end to test it."));
  } else {
    // ask_() is called again here for the data file of the current query.
    chance_->Ask(ChanceQuestion{outcome.words, outcome.data, ask_().data_file,
                                ClusterStudyValue(clusters_)});
  }
  // The first matrix opens first; OpenCurrent writes the status, so the stopped note is appended
  // after it.
  current_ = 0;
  OpenCurrent();
  if (outcome.stopped) {
    SetStatus(status_text_ +
              QStringLiteral(" Stopped: the best of the key finds looked at so far."));
  }
}

void ClusterPanel::Step(int step) {
  const int to = current_ + step;
  // Steps past either end, or during a search, are ignored.
  if (searching_ || to < 0 || to >= static_cast<int>(clusters_.size())) {
    return;
  }
  current_ = to;
  OpenCurrent();
}

void ClusterPanel::Forget(const QString& why) {
  // A running search is asked to stop and forgotten; with no search and nothing found, the status
  // is left as it is.
  if (searching_) {
    stop_.request_stop();
    ++search_;  // its result is of no use now
    searching_ = false;
  } else if (clusters_.empty()) {
    return;
  }
  clusters_.clear();
  current_ = -1;
  chance_->Ask(std::nullopt);
  SetStatus(why);
  UpdateButtons();
}

QString ClusterPanel::Status() const {
  return status_text_;
}

void ClusterPanel::SetStatus(const QString& text) {
  status_text_ = text;
  status_->setText(InLogicalOrder(text));
}

QString ClusterPanel::ChosenSentence() const {
  return QStringLiteral(
             "Chosen as the most compact of %1 key finds (skips %2): the numbers "
             "expected by chance in its legend describe this matrix after that choice, "
             "so they do not test chance.")
      .arg(key_finds_)
      .arg(key_skips_);
}

PictureNotes ClusterPanel::Notes() const {
  // No notes while no matrix is shown.
  if (current_ < 0) {
    return {};
  }
  return {QStringLiteral("Best matrix %1 of %2. ").arg(current_ + 1).arg(clusters_.size()) +
              ChosenSentence(),
          chance_->Verdict()};
}

void ClusterPanel::OpenCurrent() {
  // current_ indexes clusters_; Finish and Step set it only within range before calling this.
  const Cluster& cluster = clusters_[static_cast<std::size_t>(current_)];
  SetStatus(
      QStringLiteral("Best matrix %1 of %2: %3 rows \u00D7 %4 columns = %5 letters, rows of %6; "
                     "the key at skip %7 from position %8. ")
          .arg(current_ + 1)
          .arg(clusters_.size())
          .arg(cluster.box.Rows())
          .arg(cluster.box.Columns())
          .arg(cluster.Area())
          .arg(cluster.width)
          .arg(cluster.key.skip)
          .arg(cluster.key.start) +
      ChosenSentence());
  UpdateButtons();
  // The buttons are updated before open_ is called with the matrix.
  open_(cluster);
}

void ClusterPanel::UpdateButtons() {
  find_button_->setEnabled(!searching_);
  stop_button_->setEnabled(searching_);
  // Previous works from the second matrix on, Next up to the one before the last; both are off
  // with none shown (current_ -1).
  previous_button_->setEnabled(!searching_ && current_ > 0);
  next_button_->setEnabled(!searching_ && current_ >= 0 &&
                           current_ + 1 < static_cast<int>(clusters_.size()));
}

}  // namespace quorel
