// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/text_import_job.h"

#include <QMetaObject>
#include <utility>

namespace quorel {

TextImportJob::TextImportJob(QObject* parent) : QObject(parent) {}

// stop_ is set before the join, so a running import, whose progress was given &stop_, can end
// early instead of reading to its end.
TextImportJob::~TextImportJob() {
  stop_ = true;
  Join();
}

void TextImportJob::Join() {
  if (thread_.joinable()) {
    thread_.join();
  }
}

bool TextImportJob::Start(const ImportRequest& request, const std::filesystem::path& folder) {
  if (running_) {
    return false;
  }
  Join();  // the last import's thread, ended already
  running_ = true;
  stop_ = false;
  // -2 is never a computed thousandth (those are -1 or 0..1000), so the first report of this
  // import always reaches the window, even one equal to the last import's final value.
  last_permille_ = -2;
  // request and folder are captured by copy, so the caller's objects need not outlive the thread.
  thread_ = std::thread([this, request, folder] {
    mkdsf::ImportProgress progress(
        [this](std::uint64_t read, std::uint64_t total) { Report(read, total); }, &stop_);
    Expected<ImportedText> imported = ImportText(request, folder, progress);
    ImportOutcome outcome;
    if (imported) {
      outcome = {ImportOutcome::Kind::kImported, imported->data_file, imported->note};
    } else if (imported.error() == mkdsf::ImportStoppedSentence()) {
      outcome = {ImportOutcome::Kind::kStopped, {}, imported.error()};
    } else {
      outcome = {ImportOutcome::Kind::kFailed, {}, imported.error()};
    }
    // Queued to this object: a job destroyed meanwhile drops it.
    QMetaObject::invokeMethod(
        this, [this, outcome = std::move(outcome)]() mutable { End(std::move(outcome)); },
        Qt::QueuedConnection);
  });
  return true;
}

void TextImportJob::Stop() {
  stop_ = true;
}

// On the import's thread: a new thousandth goes to the window, and nothing more often.
void TextImportJob::Report(std::uint64_t read, std::uint64_t total) {
  // A total of 0 gives -1, not known. Read is capped at total, so the value never passes 1000:
  // 1234 of 5000 bytes gives 246.
  const int permille =
      total == 0 ? -1 : static_cast<int>(std::min<std::uint64_t>(read, total) * 1000 / total);
  if (last_permille_.exchange(permille) == permille) {
    return;
  }
  QMetaObject::invokeMethod(
      this, [this, permille] { emit Progressed(permille); }, Qt::QueuedConnection);
}

void TextImportJob::End(ImportOutcome outcome) {
  // The thread queued this call as its last step, so the join only waits for it to return;
  // running_ then falls, so a Finished handler may Start again.
  Join();
  running_ = false;
  emit Finished(outcome);
}

}  // namespace quorel
