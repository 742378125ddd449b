// SPDX-License-Identifier: GPL-3.0-or-later
// The test of a best matrix against chance, in the matrix window: the control study that
// `quorel-study cluster --fold-finals --controls N --seed S` runs (cluster/cluster_study.h), with
// its progress and a Stop, on a worker thread so that the window never waits for it. Until a
// study has run to its end its place says that the matrix is not yet tested; a stopped study
// says INCOMPLETE and gives no p-value.
#pragma once

#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "cluster/cluster_study.h"
#include "ui/study_worker.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace quorel {

struct MatrixData;

// What the study tests: a search for the best matrix that ran to its end.
struct ChanceQuestion {
  ClusterStudyWords words;
  std::shared_ptr<const MatrixData> data;  // its folded letters are the real text
  std::filesystem::path data_file;
  ControlValue real;  // the best matrix's area
};

class ClusterChanceTest final : public QWidget {
 public:
  // `changed` is called whenever the verdict changes.
  ClusterChanceTest(std::function<void()> changed, QWidget* parent);
  // Stops a running study and waits for it.
  ~ClusterChanceTest() override;

  // What a study would test from now on; none, with the reason, when there is nothing to test.
  // A running study is stopped and its result dropped.
  void Ask(std::optional<ChanceQuestion> question, const QString& why_not = {});
  // Runs the study with the controls and seed chosen; Stop ends it early.
  void Run();
  void Stop();

  bool IsRunning() const { return running_; }
  // The sentence in the verdict's place, as written (without the marks that order it on screen).
  QString Verdict() const;
  // The p-value of the latest study that ran to its end, if any.
  const std::optional<PValue>& Result() const { return result_; }

 private:
  void CreateControls();
  void Progress(std::int64_t done);
  void Finish(const ControlResults& results, std::uint64_t seed);
  void Say(const QString& verdict);
  void UpdateButtons();
  QString CommandLine(std::int64_t controls, std::uint64_t seed) const;

  std::function<void()> changed_;
  QSpinBox* controls_box_ = nullptr;
  QSpinBox* seed_box_ = nullptr;
  QPushButton* run_button_ = nullptr;
  QPushButton* stop_button_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* verdict_ = nullptr;
  QString verdict_text_;

  std::optional<ChanceQuestion> question_;
  std::optional<PValue> result_;
  bool running_ = false;
  StudyWorker worker_{this};
};

}  // namespace quorel
