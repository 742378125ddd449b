// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/study_worker.h"

#include <QMetaObject>
#include <utility>

namespace quorel {

StudyWorker::StudyWorker(QObject* receiver) : receiver_(receiver) {
  pool_.setMaxThreadCount(1);
}

StudyWorker::~StudyWorker() {
  Drop();
  pool_.clear();
  pool_.waitForDone();
}

void StudyWorker::Start(Job job) {
  Drop();
  // Each job gets its own flag; the job that was dropped keeps its old flag, which Drop has
  // already set.
  stop_ = std::make_shared<std::atomic<bool>>(false);
  // The job's number is captured now; Drop later bumps job_, so that reports from this job no
  // longer match.
  const std::uint64_t current = job_;
  // The receiver outlives the job: its worker waits for the job before it goes.
  Post post = [this, current](std::function<void()> report) {
    QMetaObject::invokeMethod(
        receiver_,
        [this, current, report = std::move(report)] {
          // The test is made on the receiver's thread when the report is delivered, so a report
          // posted before Drop but delivered after it is discarded.
          if (current == job_) {
            report();
          }
        },
        Qt::QueuedConnection);
  };
  // The stop flag is shared with the job, which keeps it alive even after stop_ is replaced by a
  // later Start.
  pool_.start([job = std::move(job), post = std::move(post), stop = stop_] { job(*stop, post); });
}

void StudyWorker::Stop() {
  if (stop_) {
    *stop_ = true;
  }
}

void StudyWorker::Drop() {
  Stop();
  ++job_;
}

}  // namespace quorel
