// SPDX-License-Identifier: GPL-3.0-or-later
// How far an import has read its input, told to whoever watches it (a window's progress bar),
// and whether that watcher has asked it to stop. quorel-mkdsf watches nothing: an import without
// a watcher reads exactly as it always did.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace quorel::mkdsf {

class ImportProgress {
 public:
  // Told the bytes read so far and the bytes there are to read (0 while unknown, as for
  // standard input); called from the thread that imports.
  using Report = std::function<void(std::uint64_t read, std::uint64_t total)>;

  // Nobody watches, and nothing stops the import.
  ImportProgress() = default;
  // `stop`, when not null, is set by another thread to ask the import to end early; it must
  // outlive the import.
  ImportProgress(Report report, const std::atomic<bool>* stop)
      : report_(std::move(report)), stop_(stop) {}

  // The input holds `total` bytes in all.
  void SetTotal(std::uint64_t total) { total_ = total; }
  // `bytes` more were read. False when the import is to stop.
  bool Read(std::uint64_t bytes) {
    read_ += bytes;
    if (report_) {
      report_(read_, total_);
    }
    return !Stopped();
  }
  bool Stopped() const { return stop_ != nullptr && stop_->load(std::memory_order_relaxed); }

 private:
  Report report_;
  const std::atomic<bool>* stop_ = nullptr;
  std::uint64_t read_ = 0;
  std::uint64_t total_ = 0;
};

// The failure of an import that was asked to stop: no file was written.
inline std::string ImportStoppedSentence() {
  return "The import was stopped before it ended; nothing was written.";
}

}  // namespace quorel::mkdsf
