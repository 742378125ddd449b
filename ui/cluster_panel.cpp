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
#include "ui/matrix_data.h"

namespace quorel {

// What a search leaves: the best clusters, or why there are none.
struct ClusterOutcome {
  std::vector<Cluster> clusters;
  QString failure;  // empty when the search ran
  bool stopped = false;
};

namespace {

constexpr int kDefaultMinSkip = 2;
constexpr int kDefaultMaxSkip = 1000;

QString SkipsText(const StudySkips& skips) {
  return QStringLiteral("%1%2..%3")
      .arg(skips.both ? QStringLiteral("\u00B1") : QString())
      .arg(skips.min)
      .arg(skips.max);
}

// The words that have no find, named in one sentence; empty when every word has one.
QString WordsWithoutFind(const ClusterQuery& query, const ClusterWords& words,
                         const StudySkips& key_skips, const StudySkips& other_skips) {
  QStringList missing;
  if (words.key_finds.empty()) {
    missing << QStringLiteral("%1 has no find at skips %2")
                   .arg(QString::fromStdString(WordAsWritten(query.key)), SkipsText(key_skips));
  }
  for (std::size_t k = 0; k < words.others.size(); ++k) {
    if (words.others[k].finds.empty()) {
      missing << QStringLiteral("%1 has no find at skips %2")
                     .arg(QString::fromStdString(WordAsWritten(query.others[k])),
                          SkipsText(other_skips));
    }
  }
  return missing.isEmpty()
             ? QString()
             : QStringLiteral("No cluster: %1.").arg(missing.join(QStringLiteral("; ")));
}

// The search itself, on the worker thread.
ClusterOutcome SearchClusters(const ClusterQuery& query, StudySkips key_skips,
                              std::stop_token stop) {
  ClusterOutcome outcome;
  std::shared_ptr<const MatrixData> data = query.data;
  if (!data) {
    Expected<std::shared_ptr<const MatrixData>, QString> loaded = LoadMatrixData(query.data_file);
    if (!loaded) {
      outcome.failure = loaded.error();
      return outcome;
    }
    data = std::move(*loaded);
  }
  const std::u16string_view letters = data->text->Folded();
  const auto largest = static_cast<std::int32_t>(
      std::min<std::size_t>(std::max<std::size_t>(letters.size(), 2) - 1, INT32_MAX));
  key_skips.max = std::min(key_skips.max, largest);
  if (key_skips.min > key_skips.max) {
    outcome.failure = QStringLiteral("The text has %1 letters: no skip reaches %2.")
                          .arg(letters.size())
                          .arg(key_skips.min);
    return outcome;
  }
  // The other words over the key's skips, both ways, as quorel-study cluster reads them.
  const StudySkips other_skips{key_skips.min, key_skips.max, true};
  const ClusterWords words =
      CollectClusterWords(letters, query.key, key_skips, query.others, other_skips);
  outcome.failure = WordsWithoutFind(query, words, key_skips, other_skips);
  if (!outcome.failure.isEmpty()) {
    return outcome;
  }
  outcome.clusters = BestClusters(words, kDefaultClusterTop, stop);
  outcome.stopped = stop.stop_requested();
  if (outcome.clusters.empty() && !outcome.stopped) {
    outcome.failure =
        QStringLiteral("No cluster: an other word's only finds are the key word's own finds.");
  }
  return outcome;
}

}  // namespace

ClusterPanel::ClusterPanel(Ask ask, Open open, std::int32_t key_skip, QWidget* parent)
    : QWidget(parent), ask_(std::move(ask)), open_(std::move(open)) {
  setObjectName(QStringLiteral("clusterPanel"));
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
  if (query.others.empty()) {
    status_->setText(QStringLiteral("Add at least one other word to the list first."));
    return;
  }
  StudySkips key_skips{min_box_->value(), max_box_->value(), both_box_->isChecked()};
  if (key_skips.min > key_skips.max) {
    status_->setText(QStringLiteral("The smallest skip must not be above the largest."));
    return;
  }
  clusters_.clear();
  current_ = -1;
  searching_ = true;
  stop_ = std::stop_source();
  const std::uint64_t search = ++search_;
  status_->setText(QStringLiteral("Searching for the best matrix..."));
  UpdateButtons();
  pool_.start([this, search, query = std::move(query), key_skips, stop = stop_.get_token()] {
    const ClusterOutcome outcome = SearchClusters(query, key_skips, stop);
    QMetaObject::invokeMethod(
        this, [this, search, outcome] { Finish(search, outcome); }, Qt::QueuedConnection);
  });
}

void ClusterPanel::Stop() {
  if (searching_) {
    stop_.request_stop();
    status_->setText(QStringLiteral("Stopping..."));
  }
}

void ClusterPanel::Finish(std::uint64_t search, const ClusterOutcome& outcome) {
  if (search != search_) {
    return;  // a search since forgotten
  }
  searching_ = false;
  clusters_ = outcome.clusters;
  if (clusters_.empty()) {
    status_->setText(outcome.stopped ? QStringLiteral("Stopped before any matrix was found.")
                                     : outcome.failure);
    UpdateButtons();
    return;
  }
  current_ = 0;
  OpenCurrent();
  if (outcome.stopped) {
    status_->setText(status_->text() +
                     QStringLiteral(" Stopped: the best of the key finds looked at so far."));
  }
}

void ClusterPanel::Step(int step) {
  const int to = current_ + step;
  if (searching_ || to < 0 || to >= static_cast<int>(clusters_.size())) {
    return;
  }
  current_ = to;
  OpenCurrent();
}

void ClusterPanel::Forget(const QString& why) {
  if (searching_) {
    stop_.request_stop();
    ++search_;  // its result is of no use now
    searching_ = false;
  } else if (clusters_.empty()) {
    return;
  }
  clusters_.clear();
  current_ = -1;
  status_->setText(why);
  UpdateButtons();
}

QString ClusterPanel::Status() const {
  return status_->text();
}

void ClusterPanel::OpenCurrent() {
  const Cluster& cluster = clusters_[static_cast<std::size_t>(current_)];
  status_->setText(
      QStringLiteral("Best matrix %1 of %2: %3 rows \u00D7 %4 columns = %5 letters, rows of %6; "
                     "the key at skip %7 from position %8.")
          .arg(current_ + 1)
          .arg(clusters_.size())
          .arg(cluster.box.Rows())
          .arg(cluster.box.Columns())
          .arg(cluster.Area())
          .arg(cluster.width)
          .arg(cluster.key.skip)
          .arg(cluster.key.start));
  UpdateButtons();
  open_(cluster);
}

void ClusterPanel::UpdateButtons() {
  find_button_->setEnabled(!searching_);
  stop_button_->setEnabled(searching_);
  previous_button_->setEnabled(!searching_ && current_ > 0);
  next_button_->setEnabled(!searching_ && current_ >= 0 &&
                           current_ + 1 < static_cast<int>(clusters_.size()));
}

}  // namespace quorel
