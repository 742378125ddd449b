// SPDX-License-Identifier: GPL-3.0-or-later
// An import run off the window's thread: it tells how far it has read, can be stopped at any
// time, and ends with the text imported, stopped, or the sentence that says why it failed.
#pragma once

#include <QObject>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "workbench/text_import.h"

namespace quorel {

struct ImportOutcome {
  enum class Kind { kImported, kStopped, kFailed };
  Kind kind = Kind::kFailed;
  std::filesystem::path data_file;  // when imported
  std::string sentence;             // why it failed or stopped; a note on an imported text
};

class TextImportJob : public QObject {
  Q_OBJECT

 public:
  explicit TextImportJob(QObject* parent = nullptr);
  // Stops an import under way and waits for it: what it had not put in place is not.
  ~TextImportJob() override;
  TextImportJob(const TextImportJob&) = delete;
  TextImportJob& operator=(const TextImportJob&) = delete;

  // Starts importing `request` into `folder`; false, doing nothing, while one runs.
  bool Start(const ImportRequest& request, const std::filesystem::path& folder);
  // Asks the import under way to stop; it ends with Finished as soon as it has.
  void Stop();
  bool IsRunning() const { return running_; }

 signals:
  // How far the import has read, in thousandths; -1 while that is not known.
  void Progressed(int permille);
  // The import has ended (on the window's thread).
  void Finished(const quorel::ImportOutcome& outcome);

 private:
  void Report(std::uint64_t read, std::uint64_t total);
  void End(ImportOutcome outcome);
  void Join();

  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<int> last_permille_{-2};
  bool running_ = false;
};

}  // namespace quorel
