// SPDX-License-Identifier: GPL-3.0-or-later
// File > Open study, Save study and Export finds of the workbench: the question on screen as a
// study file and back (session_file.h), and the finds in the table as CSV or JSON lines
// (results_export.h).
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QSpinBox>
#include <QStringList>
#include <string>
#include <vector>

#include "workbench/find_table_model.h"
#include "workbench/results_export.h"
#include "workbench/session_file.h"
#include "workbench/where_pane.h"
#include "workbench/workbench_window.h"

namespace quorel {
namespace {

// Turns a failure from the file code into a sentence for the message line: "cannot read the file"
// becomes "Cannot read the file.", and a text that already ends in a full stop gets none added. An
// empty failure stays empty, so indexing text[0] is only done on non-empty text.
QString Sentence(const std::string& failure) {
  QString text = QString::fromStdString(failure);
  if (!text.isEmpty()) {
    text[0] = text[0].toUpper();
    if (!text.endsWith(QLatin1Char('.'))) {
      text += QLatin1Char('.');
    }
  }
  return text;
}

}  // namespace

// Rebuilds the window from a study file and searches it. Each step that fails stops the method
// with its sentence shown, and the steps before it stay applied. A study whose text cannot be
// opened leaves the text open before it in place.
bool WorkbenchWindow::OpenStudy(const std::filesystem::path& file) {
  Expected<WorkbenchQuestion> question = OpenQuestion(file);
  if (!question) {
    Say(Sentence(question.error()));
    return false;
  }
  // The text is opened before the range is applied, because ApplyRange checks the range against
  // the open text's index.
  if (!OpenData(question->text)) {
    return false;
  }
  // The range box too: the search reads the range from it, as typed.
  const QString range = QString::fromStdString(question->range);
  where_->RangeBox()->setText(range);
  if (!where_->ApplyRange(range)) {
    return false;
  }
  // The skips are set after ApplyRange, because each new range puts the boxes back to the whole
  // range allowed. A saved skip beyond that range is corrected in the box.
  where_->MinBox()->setValue(static_cast<int>(question->min_skip));
  where_->MaxBox()->setValue(static_cast<int>(question->max_skip));
  QStringList words;
  for (const std::string& word : question->words) {
    words << QString::fromStdString(word);
  }
  // The words go back into the word box rather than straight into a request, because Search reads
  // and checks them from the box.
  word_box_->setText(words.join(QLatin1Char(' ')));
  both_->setChecked(question->both_directions);
  fold_->setChecked(question->fold_finals);
  // Returns Search()'s result. That result is false when a search is already running, or when the
  // words or the range are refused.
  return Search();
}

void WorkbenchWindow::OpenStudyFile() {
  const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Open a study"), QString(),
                                                    QStringLiteral("Study files (*.toml)"));
  if (!file.isEmpty()) {
    OpenStudy(std::filesystem::path(file.toStdString()));
  }
}

bool WorkbenchWindow::SaveStudy(const std::filesystem::path& file) {
  const Expected<void> saved = SaveQuestion(file, Question());
  if (!saved) {
    Say(Sentence(saved.error()));
    return false;
  }
  Say(QStringLiteral("Saved the study as %1.").arg(QString::fromStdString(file.string())));
  return true;
}

void WorkbenchWindow::SaveStudyFile() {
  QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Save the study"), QString(),
                                              QStringLiteral("Study files (*.toml)"));
  if (file.isEmpty()) {
    return;
  }
  // A name typed without the extension gets it, so "study" is saved as "study.toml".
  if (!file.endsWith(QStringLiteral(".toml"))) {
    file += QStringLiteral(".toml");
  }
  SaveStudy(std::filesystem::path(file.toStdString()));
}

// Copies every row of the table, in the model's row order, into the export. The format comes from
// the path alone: ".json" writes JSON lines, and any other extension writes CSV.
bool WorkbenchWindow::ExportFinds(const std::filesystem::path& file) {
  if (!opened_ || model_->Count() == 0) {
    Say(QStringLiteral("There are no finds to export: search first."));
    return false;
  }
  std::vector<Find> finds;
  finds.reserve(static_cast<std::size_t>(model_->Count()));
  for (int row = 0; row < model_->Count(); ++row) {
    finds.push_back(model_->FindAt(row));
  }
  const ExportedFinds exported{opened_->data->letters, finds};
  const Expected<void> written = file.extension() == ".json" ? ExportFindsJson(file, exported)
                                                             : ExportFindsCsv(file, exported);
  if (!written) {
    Say(Sentence(written.error()));
    return false;
  }
  Say(QStringLiteral("Exported %1 finds to %2.")
          .arg(model_->Count())
          .arg(QString::fromStdString(file.string())));
  return true;
}

void WorkbenchWindow::ExportFindsFile() {
  QString filter;
  QString file = QFileDialog::getSaveFileName(
      this, QStringLiteral("Export the finds"), QString(),
      QStringLiteral("CSV (*.csv);;JSON lines, as quorel-search --json (*.json)"), &filter);
  if (file.isEmpty()) {
    return;
  }
  // Only a name with neither extension takes one from the chosen filter. A name such as
  // "finds.csv" typed under the JSON filter stays CSV, because ExportFinds goes by the extension.
  if (!file.endsWith(QStringLiteral(".csv")) && !file.endsWith(QStringLiteral(".json"))) {
    file += filter.startsWith(QStringLiteral("JSON")) ? QStringLiteral(".json")
                                                      : QStringLiteral(".csv");
  }
  ExportFinds(std::filesystem::path(file.toStdString()));
}

}  // namespace quorel
