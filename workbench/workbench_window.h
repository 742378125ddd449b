// SPDX-License-Identifier: GPL-3.0-or-later
// The workbench's main window: where to look on the left, the words and choices above, the
// table of finds in the middle and the selected find's matrix beside it. Every figure comes from
// the engine's own calls, as quorel-search makes them.
#pragma once

#include <QMainWindow>
#include <QString>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "workbench/opened_text.h"
#include "workbench/question.h"
#include "workbench/search_job.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTableView;
class QTimer;

namespace quorel {

class ChancePanel;
class EditionsView;
class FindTableModel;
class MatrixPane;
class WherePane;

class WorkbenchWindow final : public QMainWindow {
  Q_OBJECT

 public:
  explicit WorkbenchWindow(QWidget* parent = nullptr);
  ~WorkbenchWindow() override;

  // Opens the data file `file`; false, with the sentence shown, when it cannot be read (the
  // text open before, if any, stays open).
  bool OpenData(const std::filesystem::path& file);
  // Searches the question on screen; false, with the sentence shown, when it cannot be searched.
  bool Search();
  // Stops a running search; its finds so far stay in the table.
  void Stop();
  bool Searching() const { return job_ != nullptr; }

  // The question on screen, as the search reads it.
  WorkbenchQuestion Question() const;
  // The text open, if any.
  const OpenedText* Text() const { return opened_ ? &*opened_ : nullptr; }

  // What the window shows, for its tests and its users' scripts alike.
  QString Message() const;
  QString Summary() const;
  QString PreparedWords() const;
  FindTableModel* Finds() const { return model_; }
  QTableView* Table() const { return table_; }
  MatrixPane* Matrix() const { return matrix_; }
  WherePane* Where() const { return where_; }
  QLineEdit* WordBox() const { return word_box_; }
  ChancePanel* Chance() const { return chance_; }
  EditionsView* Editions() const { return editions_; }
  // Shows the chooser of texts (import, the demo text, the user's texts, a file) over the window.
  void ChooseText();

 signals:
  // A search ended: done, stopped or refused.
  void SearchEnded();

 private:
  void CreateMenus();
  void CreatePanels();
  void CreateControls();
  void Say(const QString& sentence);
  void ShowPreparedWords();
  void Tick();
  void Finish();
  void ShowProgress(const SearchProgress& progress);
  void ShowSelectedMatrix();
  void SetSearching(bool searching);

  std::optional<OpenedText> opened_;
  std::unique_ptr<SearchJob> job_;
  std::vector<WorkbenchFind> batch_;
  qint64 started_ms_ = 0;

  WherePane* where_ = nullptr;
  QLineEdit* word_box_ = nullptr;
  QLabel* prepared_ = nullptr;
  QCheckBox* both_ = nullptr;
  QCheckBox* fold_ = nullptr;
  QPushButton* search_button_ = nullptr;
  QPushButton* stop_button_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* progress_text_ = nullptr;
  QLabel* message_ = nullptr;
  QLabel* summary_ = nullptr;
  QTableView* table_ = nullptr;
  FindTableModel* model_ = nullptr;
  MatrixPane* matrix_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QTimer* timer_ = nullptr;
  ChancePanel* chance_ = nullptr;
  EditionsView* editions_ = nullptr;
  std::filesystem::path second_edition_;
};

}  // namespace quorel
