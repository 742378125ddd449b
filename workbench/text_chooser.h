// SPDX-License-Identifier: GPL-3.0-or-later
// The chooser of the text to search: the three ways in (the Tanakh or the Torah from Debian's
// bibledit-data, the demo text, a file of the user's), in plain words, and the user's texts.
// A widget of its own, to show as a page of the main window or inside a QDialog; it says which
// data file was chosen with TextChosen.
#pragma once

#include <QWidget>
#include <filesystem>

#include "workbench/text_import_job.h"
#include "workbench/text_import_request.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QShortcut;

namespace quorel {

class TextChooserList;

class TextChooser : public QWidget {
  Q_OBJECT

 public:
  // `leningrad` is where bibledit-data keeps the Leningrad Codex.
  explicit TextChooser(QWidget* parent = nullptr,
                       const std::filesystem::path& leningrad = kBibleditLeningrad);

  // Reads the folder of the user's texts again.
  void Refresh();
  // Starts an import into the user's texts; an import under way is not disturbed.
  void Import(const ImportRequest& request);
  // Imports the files the user picked, in the form the chooser is set to (or the form they
  // look to be in).
  void ImportFiles(const QStringList& files);
  // Chooses a data file from anywhere, once the loaders find nothing wrong with it.
  void OpenDataFile(const std::filesystem::path& data_file);
  // Stops the import under way.
  void Stop();
  bool IsImporting() const { return job_->IsRunning(); }
  // Whether an imported text is chosen at once (the default), or only listed.
  void SetChooseAfterImport(bool choose) { choose_after_import_ = choose; }
  // The sentence the chooser shows last: what was imported, or what went wrong.
  QString Message() const;
  const std::filesystem::path& Folder() const { return folder_; }

 signals:
  void TextChosen(const std::filesystem::path& data_file);

 private:
  QWidget* MakeWaysIn(const std::filesystem::path& leningrad);
  QWidget* MakeProgressRow();
  void PickFilesToImport();
  void PickDataFile();
  void ChooseCurrent();
  void Say(const QString& sentence);
  void SetImporting(bool importing);
  void ShowProgress(int permille);
  void ImportEnded(const ImportOutcome& outcome);

  std::filesystem::path folder_;  // empty when there is none
  bool choose_after_import_ = true;
  TextImportJob* job_;
  QWidget* ways_in_ = nullptr;
  QComboBox* form_ = nullptr;
  QCheckBox* references_ = nullptr;
  QWidget* progress_row_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPushButton* stop_ = nullptr;
  QShortcut* escape_ = nullptr;
  QLabel* message_ = nullptr;
  QLabel* folder_label_ = nullptr;
  TextChooserList* list_ = nullptr;
  QPushButton* open_chosen_ = nullptr;
};

}  // namespace quorel
