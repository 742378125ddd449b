// SPDX-License-Identifier: GPL-3.0-or-later
// The second edition beside the first: where the two texts differ, book by book (the totals of
// quorel-study editions), each book's differences under it with their positions, verses and
// letters on both sides. The editions are loaded and aligned off the window's thread; the
// comparison is then at hand for the results' kept or broken (editions_finds.h).
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "align/find_comparison.h"
#include "ui/study_worker.h"
#include "workbench/question.h"

class QLabel;
class QTreeWidget;

namespace quorel {

class EditionsView final : public QWidget {
 public:
  // `compared` is called on the window's thread once a comparison is loaded (or has failed).
  explicit EditionsView(std::function<void()> compared = {}, QWidget* parent = nullptr);
  ~EditionsView() override;

  // Compares the question's text with its second edition; no second edition clears the view.
  void Compare(const WorkbenchQuestion& question);
  bool IsLoading() const { return loading_; }
  // The loaded comparison, or null (none asked, still loading, or failed).
  std::shared_ptr<const FindComparison> Comparison() const { return comparison_; }
  // What the view says above the list, as written.
  QString Said() const;
  QTreeWidget* Differences() const { return tree_; }

 private:
  void Show(std::shared_ptr<const FindComparison> comparison);
  void Say(const QString& text);

  std::function<void()> compared_;
  QLabel* summary_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  QString said_;
  bool loading_ = false;
  WorkbenchQuestion question_;
  std::shared_ptr<const FindComparison> comparison_;
  StudyWorker worker_{this};  // last: it ends its job before the widgets go
};

}  // namespace quorel
