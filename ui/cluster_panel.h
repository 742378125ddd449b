// SPDX-License-Identifier: GPL-3.0-or-later
// The matrix window's search for the best matrix: the most compact cluster of the window's word
// (the key) and its other words (cluster/cluster_search.h, as `quorel-study cluster` searches),
// run on a worker thread of its own so that the window never waits for it, stopped at the user's
// word or when the window closes; the best clusters are then opened one by one, each said to be
// chosen from the key's finds, and the best can be tested against chance
// (ui/cluster_chance_test.h).
#pragma once

#include <QThreadPool>
#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

#include "cluster/cluster_search.h"

#include "matrix_draw/matrix_picture.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace quorel {

class ClusterChanceTest;
struct MatrixData;
struct ClusterOutcome;

// What a search for the best matrix needs from its window, read when it starts.
struct ClusterQuery {
  std::u16string key;                  // folded, as the matrix searches it
  std::vector<std::u16string> others;  // folded
  std::filesystem::path data_file;
  std::shared_ptr<const MatrixData> data;  // null until the window has read the data file
};

class ClusterPanel final : public QWidget {
 public:
  using Ask = std::function<ClusterQuery()>;
  using Open = std::function<void(const Cluster&)>;

  // `ask` gives the words and text when a search starts; `open` shows a cluster's matrix;
  // `notes_changed` is called when what Notes() says changes. `key_skip` is the window's find's
  // skip: the key's skips reach it by default.
  ClusterPanel(Ask ask, Open open, std::function<void()> notes_changed, std::int32_t key_skip,
               QWidget* parent);
  // Stops a running search and waits for it.
  ~ClusterPanel() override;

  // Starts the search ("Find the best matrix"); when it ends, the best cluster is opened.
  void Find();
  // Stops a running search; the best clusters of the key finds looked at so far are kept.
  void Stop();
  // Opens the cluster `step` places after the one open (negative: before).
  void Step(int step);
  // Drops the clusters found, saying why (their words changed).
  void Forget(const QString& why);

  bool IsSearching() const { return searching_; }
  const std::vector<Cluster>& Clusters() const { return clusters_; }
  // The index of the cluster open, or -1.
  int Current() const { return current_; }
  // The status line as written (without the marks that order it on screen).
  QString Status() const;
  ClusterChanceTest* Chance() const { return chance_; }
  // What the picture of the open cluster says under its legend: that it was chosen as the best
  // of the key's finds, and whether it was tested against chance; none without an open cluster.
  PictureNotes Notes() const;

 private:
  void CreateControls(std::int32_t key_skip);
  void Finish(std::uint64_t search, const ClusterOutcome& outcome);
  void OpenCurrent();
  void UpdateButtons();
  void SetStatus(const QString& text);
  QString ChosenSentence() const;

  Ask ask_;
  std::function<void()> notes_changed_;
  Open open_;
  QSpinBox* min_box_ = nullptr;
  QSpinBox* max_box_ = nullptr;
  QCheckBox* both_box_ = nullptr;
  QPushButton* find_button_ = nullptr;
  QPushButton* stop_button_ = nullptr;
  QPushButton* previous_button_ = nullptr;
  QPushButton* next_button_ = nullptr;
  QLabel* status_ = nullptr;
  QString status_text_;
  ClusterChanceTest* chance_ = nullptr;

  std::vector<Cluster> clusters_;
  std::int64_t key_finds_ = 0;  // of the search whose clusters are kept
  QString key_skips_;           // "±2..1000"
  int current_ = -1;
  bool searching_ = false;
  std::uint64_t search_ = 0;  // the latest search started
  std::stop_source stop_;
  QThreadPool pool_;
};

}  // namespace quorel
