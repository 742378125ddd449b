// SPDX-License-Identifier: GPL-3.0-or-later
// A study run for a window on a thread of its own, so that the window never waits for it: one
// job at a time, a stop that keeps what was done, and what the job reports handed back to the
// window's thread. A job dropped (a newer one started, or Drop) reports nothing more, so a result
// never lands on a question that has changed since.
#pragma once

#include <QObject>
#include <QThreadPool>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace quorel {

class StudyWorker {
 public:
  // Runs `report` on the window's thread while the job that posted it is still the current one.
  using Post = std::function<void(std::function<void()> report)>;
  using Job = std::function<void(const std::atomic<bool>& stop, const Post& post)>;

  // Reports go to `receiver`'s thread (the window's); the worker is one of its members, so that
  // it is gone, its job ended, before the receiver is.
  explicit StudyWorker(QObject* receiver);
  // Stops a running job and waits for it.
  ~StudyWorker();
  StudyWorker(const StudyWorker&) = delete;
  StudyWorker& operator=(const StudyWorker&) = delete;

  // Drops any job before and starts `job` on the worker thread.
  void Start(Job job);
  // Asks the running job to stop: it ends early and still reports what it did.
  void Stop();
  // Stops the running job and drops whatever it would report.
  void Drop();

 private:
  QObject* receiver_;
  std::uint64_t job_ = 0;  // the current job; a report from another is dropped
  std::shared_ptr<std::atomic<bool>> stop_;
  QThreadPool pool_;
};

}  // namespace quorel
