// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/text_chooser.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "workbench/text_chooser_list.h"
#include "workbench/user_texts.h"

namespace quorel {
namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// A button whose accessible name is what it says.
QPushButton* Button(const QString& text, QWidget* parent) {
  // Each button gets its label as its accessible name, so a screen reader announces it by what it
  // shows.
  auto* button = new QPushButton(text, parent);
  button->setAccessibleName(text);
  return button;
}

// A label that wraps, read out by its text.
QLabel* Note(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setAccessibleName(text);
  return label;
}

// "Tanakh: 1197042 letters, 23213 verses".
QString Figures(const UserText& text) {
  QString figures = Q(text.name) + QStringLiteral(": ") + QString::number(text.letters) +
                    QStringLiteral(" letters");
  // A text without a verse index reads, for example, "Name: 5000 letters, no verse index".
  return text.verses ? figures + QStringLiteral(", ") + QString::number(*text.verses) +
                           QStringLiteral(" verses")
                     : figures + QStringLiteral(", no verse index");
}

}  // namespace

// job_ is parented to the chooser, so Qt deletes it with the widget; the connections below depend
// on it existing before the constructor body runs.
TextChooser::TextChooser(QWidget* parent, const std::filesystem::path& leningrad)
    : QWidget(parent), job_(new TextImportJob(this)) {
  setAccessibleName(QStringLiteral("Choose a text"));
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(QStringLiteral("<b>Choose the text to search</b>"), this);
  heading->setAccessibleName(QStringLiteral("Choose the text to search"));
  layout->addWidget(heading);
  // ways_in_ is kept so that SetImporting can disable every way to add a text with one call while
  // an import runs.
  ways_in_ = MakeWaysIn(leningrad);
  layout->addWidget(ways_in_);
  layout->addWidget(MakeProgressRow());
  // The message label can be selected with the mouse, so a failure sentence can be copied.
  message_ = Note(QString(), this);
  message_->setAccessibleName(QStringLiteral("Message"));
  message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(message_);
  folder_label_ = Note(QString(), this);
  layout->addWidget(folder_label_);
  list_ = new TextChooserList(this);
  layout->addWidget(list_, 1);
  open_chosen_ = Button(QStringLiteral("Open the chosen text"), this);
  open_chosen_->setDefault(true);
  layout->addWidget(open_chosen_, 0, Qt::AlignRight);

  // Activating a row and pressing Open the chosen text both go through ChooseCurrent, which then
  // says the same things in both cases.
  connect(list_, &QTreeWidget::itemActivated, this, [this] { ChooseCurrent(); });
  connect(open_chosen_, &QPushButton::clicked, this, [this] { ChooseCurrent(); });
  // Open the chosen text is enabled only while a row that maps to a listed text is current.
  connect(list_, &QTreeWidget::currentItemChanged, this,
          [this] { open_chosen_->setEnabled(list_->Current().has_value()); });
  connect(job_, &TextImportJob::Progressed, this, [this](int permille) { ShowProgress(permille); });
  connect(job_, &TextImportJob::Finished, this,
          [this](const ImportOutcome& outcome) { ImportEnded(outcome); });

  // When there is no folder, only the sentence is shown: folder_ stays empty, the list shows
  // nothing, and Import asks for the folder again.
  const Expected<std::filesystem::path> folder = UserTextsFolder();
  if (folder) {
    folder_ = *folder;
  } else {
    Say(Q(folder.error()));
  }
  folder_label_->setText(folder_.empty()
                             ? QStringLiteral("Your texts:")
                             : QStringLiteral("Your texts, kept in %1:").arg(Q(folder_.string())));
  folder_label_->setAccessibleName(folder_label_->text());
  // This hides the progress row and disables Escape before the first import; the focus moves only
  // if something in the chooser already had it.
  SetImporting(false);
  Refresh();
}

QWidget* TextChooser::MakeWaysIn(const std::filesystem::path& leningrad) {
  auto* box = new QGroupBox(QStringLiteral("Add a text"), this);
  box->setAccessibleName(box->title());
  auto* grid = new QGridLayout(box);
  // The two Leningrad buttons stay disabled when the codex is not found at leningrad; the note
  // beside them says which package to install.
  const bool installed = LeningradCodexInstalled(leningrad);
  auto* tanakh = Button(QStringLiteral("Import the Tanakh"), box);
  auto* torah = Button(QStringLiteral("Import the Torah"), box);
  tanakh->setEnabled(installed);
  torah->setEnabled(installed);
  auto* buttons = new QHBoxLayout();
  buttons->addWidget(tanakh);
  buttons->addWidget(torah);
  grid->addLayout(buttons, 0, 0);
  grid->addWidget(
      Note(installed
               ? QStringLiteral("The Leningrad Codex from Debian's bibledit-data: the whole Hebrew "
                                "Bible, or its first five books, as written (the ketiv).")
               : QStringLiteral("The Leningrad Codex is not installed: install Debian's package "
                                "bibledit-data (sudo apt install bibledit-data) to import the "
                                "Tanakh or the Torah."),
           box),
      0, 1);
  auto* demo = Button(QStringLiteral("Make the demo text"), box);
  grid->addWidget(demo, 1, 0);
  grid->addWidget(Note(QStringLiteral("Random letters with a few words planted in them, to try "
                                      "the program: not a real text."),
                       box),
                  1, 1);
  auto* import_file = Button(QStringLiteral("Import a text file…"), box);
  grid->addWidget(import_file, 2, 0);
  auto* file_options = new QHBoxLayout();
  form_ = new QComboBox(box);
  // The data -1 means no form was chosen; ImportFiles then guesses the form from the first file
  // picked.
  form_->addItem(QStringLiteral("Form: as the file looks"), -1);
  form_->addItem(QStringLiteral("Hebrew (UTF-8)"), static_cast<int>(ImportSource::kHebrewText));
  form_->addItem(QStringLiteral("Michigan-Claremont transliteration"),
                 static_cast<int>(ImportSource::kMichiganClaremont));
  form_->addItem(QStringLiteral("OSIS XML"), static_cast<int>(ImportSource::kOsis));
  form_->setAccessibleName(QStringLiteral("Form of the text file"));
  // The reference checkbox applies only to plain text files; ImportFiles ignores it for OSIS.
  references_ = new QCheckBox(QStringLiteral("Lines start with verse references (1:1)"), box);
  references_->setAccessibleName(references_->text());
  file_options->addWidget(form_);
  file_options->addWidget(references_);
  grid->addLayout(file_options, 2, 1);
  auto* open_file = Button(QStringLiteral("Open a data file…"), box);
  grid->addWidget(open_file, 3, 0);
  grid->addWidget(
      Note(QStringLiteral("A data file made by quorel-mkdsf, wherever it is; it is not copied."),
           box),
      3, 1);
  grid->setColumnStretch(1, 1);

  // leningrad is copied into the lambdas, so the path stays valid after the constructor's argument
  // is gone.
  connect(tanakh, &QPushButton::clicked, this,
          [this, leningrad] { Import(TanakhRequest(leningrad)); });
  connect(torah, &QPushButton::clicked, this,
          [this, leningrad] { Import(TorahRequest(leningrad)); });
  connect(demo, &QPushButton::clicked, this, [this] { Import(DemoRequest()); });
  connect(import_file, &QPushButton::clicked, this, [this] { PickFilesToImport(); });
  connect(open_file, &QPushButton::clicked, this, [this] { PickDataFile(); });
  return box;
}

QWidget* TextChooser::MakeProgressRow() {
  progress_row_ = new QWidget(this);
  auto* row = new QHBoxLayout(progress_row_);
  // Zero margins line the bar up with the widgets above and below it; the row is hidden except
  // while an import runs.
  row->setContentsMargins(0, 0, 0, 0);
  progress_ = new QProgressBar(progress_row_);
  progress_->setAccessibleName(QStringLiteral("Import progress"));
  stop_ = Button(QStringLiteral("Stop"), progress_row_);
  stop_->setToolTip(QStringLiteral("Stop the import (Escape); nothing of it is kept"));
  row->addWidget(progress_, 1);
  row->addWidget(stop_);
  connect(stop_, &QPushButton::clicked, this, [this] { Stop(); });
  // Escape is enabled only during an import (see SetImporting), and it works only while the focus
  // is inside the chooser.
  escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { Stop(); });
  escape_->setContext(Qt::WidgetWithChildrenShortcut);
  return progress_row_;
}

void TextChooser::Refresh() {
  const std::optional<UserText> current = list_->Current();
  // The selection is kept across the reread by data file: the current text is noted first, then
  // selected again if it is still in the folder.
  list_->Show(folder_.empty() ? std::vector<UserText>{} : ListUserTexts(folder_),
              current ? current->data_file : std::filesystem::path());
  open_chosen_->setEnabled(list_->Current().has_value());
}

void TextChooser::Import(const ImportRequest& request) {
  // This gets a second try at the user's folder when the constructor could not find it, so a
  // folder created since then is used.
  if (folder_.empty()) {
    const Expected<std::filesystem::path> folder = UserTextsFolder();
    if (!folder) {
      Say(Q(folder.error()));
      return;
    }
    folder_ = *folder;
  }
  // When the job does not start, nothing here changes: the message, progress bar and enabled
  // buttons stay as they were.
  if (!job_->Start(request, folder_)) {
    return;
  }
  Say(QStringLiteral("Importing %1…").arg(Q(request.name)));
  // The bar shows busy until the job reports its first permille through Progressed.
  ShowProgress(-1);
  SetImporting(true);
}

void TextChooser::ImportFiles(const QStringList& files) {
  if (files.isEmpty()) {
    return;
  }
  std::vector<std::string> inputs;
  for (const QString& file : files) {
    inputs.push_back(file.toStdString());
  }
  const int chosen = form_->currentData().toInt();
  // Example: three .xml files with the form left at "as the file looks" are guessed from the first
  // one; if that is not OSIS, they are refused below.
  const ImportSource source =
      chosen < 0 ? GuessTextForm(inputs.front()) : static_cast<ImportSource>(chosen);
  if (source != ImportSource::kOsis && inputs.size() > 1) {
    Say(
        QStringLiteral("Import one text file at a time; only OSIS books can be imported "
                       "together."));
    return;
  }
  ImportRequest request = FilesRequest(inputs, source);
  // OSIS carries its own verse structure, so its reference stripping is always off.
  request.strip_references = source != ImportSource::kOsis && references_->isChecked();
  Import(request);
}

void TextChooser::OpenDataFile(const std::filesystem::path& data_file) {
  // A data file is chosen only if DescribeUserText finds no problem; otherwise its problem
  // sentence is shown and nothing is emitted.
  const UserText text = DescribeUserText(data_file);
  if (!text.problem.empty()) {
    Say(Q(text.problem));
    return;
  }
  Say(Figures(text) + QStringLiteral("."));
  emit TextChosen(data_file);
}

void TextChooser::Stop() {
  job_->Stop();
}

QString TextChooser::Message() const {
  return message_->text();
}

void TextChooser::PickFilesToImport() {
  ImportFiles(
      QFileDialog::getOpenFileNames(this, QStringLiteral("Import a text file"), QString(),
                                    QStringLiteral("Texts (*.txt *.xml *.osis);;All files (*)")));
}

void TextChooser::PickDataFile() {
  const QString file =
      QFileDialog::getOpenFileName(this, QStringLiteral("Open a data file"), QString(),
                                   QStringLiteral("Data files (*.DSF *.dsf);;All files (*)"));
  // An empty name means the dialog was cancelled, and nothing is said.
  if (!file.isEmpty()) {
    OpenDataFile(file.toStdString());
  }
}

void TextChooser::ChooseCurrent() {
  const std::optional<UserText> text = list_->Current();
  // This is reached only when a row activation or the Open button finds no current row.
  if (!text) {
    Say(QStringLiteral("Choose a text in the list first."));
    return;
  }
  OpenDataFile(text->data_file);
}

void TextChooser::Say(const QString& sentence) {
  message_->setText(sentence);
  // The sentence is also set as the accessible description, so a screen reader can read the latest
  // message from the label.
  message_->setAccessibleDescription(sentence);
}

void TextChooser::SetImporting(bool importing) {
  // The focus is read before the widgets are disabled, because disabling the button that has the
  // focus moves the focus elsewhere.
  const bool had_focus = isAncestorOf(QApplication::focusWidget());
  ways_in_->setEnabled(!importing);
  progress_row_->setVisible(importing);
  escape_->setEnabled(importing);
  // The button that started the import is disabled now: the focus goes where the keys matter,
  // Stop (Escape stops too) while it runs, the list of texts after.
  if (had_focus || importing) {
    (importing ? static_cast<QWidget*>(stop_) : list_)->setFocus();
  }
}

void TextChooser::ShowProgress(int permille) {
  if (permille < 0) {
    // A range of 0 to 0 makes QProgressBar show a busy indicator instead of a percentage.
    progress_->setRange(0, 0);  // busy, how long unknown
    return;
  }
  // Permille values from the job map straight onto the 0 to 1000 range; for example, 250 fills a
  // quarter of the bar.
  progress_->setRange(0, 1000);
  progress_->setValue(permille);
}

void TextChooser::ImportEnded(const ImportOutcome& outcome) {
  SetImporting(false);
  // A stopped or failed import shows the job's sentence, and the list is read again so that
  // whatever is in the folder now is shown.
  if (outcome.kind != ImportOutcome::Kind::kImported) {
    Say(Q(outcome.sentence));
    Refresh();
    return;
  }
  // folder_ is not empty here, since Import set it before the job could start; passing the new
  // file selects its row.
  list_->Show(ListUserTexts(folder_), outcome.data_file);
  const UserText text = DescribeUserText(outcome.data_file);
  QString said = QStringLiteral("Imported ") + Figures(text) + QStringLiteral(".");
  if (!outcome.sentence.empty()) {
    said += QStringLiteral(" Note: ") + Q(outcome.sentence) + QStringLiteral(".");
  }
  Say(said);
  open_chosen_->setEnabled(true);
  // The new text is emitted only when it describes without a problem; otherwise it stays listed
  // with what is wrong with it.
  if (choose_after_import_ && text.problem.empty()) {
    emit TextChosen(outcome.data_file);
  }
}

}  // namespace quorel
