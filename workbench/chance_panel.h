// SPDX-License-Identifier: GPL-3.0-or-later
// "Is it chance?": the control study of the question on the workbench's screen (chance_study.h),
// with N controls, letter or verse shuffles and a seed, run off the window's thread with a
// progress bar, the time left and Stop. Its result is quorel-study's report of the same study,
// the histogram of the controls, and what p does not mean; a study stopped early says INCOMPLETE
// and gives no p-value.
#pragma once

#include <QElapsedTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

#include "study/study_part.h"
#include "ui/study_worker.h"
#include "workbench/chance_study.h"
#include "workbench/question.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace quorel {

class ChancePanel final : public QWidget {
 public:
  // `changed` is called whenever the verdict changes (a new question, a study ended), so that a
  // best matrix shown elsewhere shows it too (chance_best_matrix.h).
  explicit ChancePanel(std::function<void()> changed = {}, QWidget* parent = nullptr);
  ~ChancePanel() override;

  // The question a study would ask from now on. A running study is stopped and its result
  // dropped: it answered another question.
  void Ask(const WorkbenchQuestion& question);
  // Runs the study with the controls, kind and seed chosen; Stop ends it early.
  void Run();
  void Stop();

  void SetSettings(const ChanceSettings& settings);
  ChanceSettings Settings() const;
  bool IsRunning() const { return running_; }
  // The latest study's result: none before one ends (or when it could not start).
  const std::optional<ChanceVerdict>& Verdict() const { return verdict_; }
  // What the panel says in the verdict's place, as written.
  QString Said() const;

 private:
  void CreateControls();
  void Progress(std::int64_t done, std::int64_t total);
  void Finish(const StudyPart& part);
  void Fail(const std::string& message);
  void Show(const ChanceVerdict& verdict);
  void Say(const QString& text);
  void UpdateButtons();

  std::function<void()> changed_;
  QLabel* study_label_ = nullptr;
  QSpinBox* controls_box_ = nullptr;
  QComboBox* kind_box_ = nullptr;
  QSpinBox* seed_box_ = nullptr;
  QPushButton* run_button_ = nullptr;
  QPushButton* stop_button_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* time_left_ = nullptr;
  QLabel* verdict_label_ = nullptr;
  QLabel* meaning_label_ = nullptr;
  QLabel* histogram_ = nullptr;

  std::optional<WorkbenchQuestion> question_;
  std::optional<ChanceVerdict> verdict_;
  QString said_;
  bool running_ = false;
  QElapsedTimer clock_;
  StudyWorker worker_{this};  // last: it ends its study before the widgets go
};

}  // namespace quorel
