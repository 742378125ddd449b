// SPDX-License-Identifier: GPL-3.0-or-later
// The workbench window's panels beside its search: the chooser of texts, "Is it chance?" and the
// second edition, each over the question on screen.
#include <QAction>
#include <QDialog>
#include <QDockWidget>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include "workbench/chance_panel.h"
#include "workbench/editions_view.h"
#include "workbench/text_chooser.h"
#include "workbench/workbench_window.h"

namespace quorel {

// Both study docks share one tab stack in the bottom area and start hidden. Raising the chance
// dock before hiding makes its tab the one in front of the stack. Each dock's toggle action, added
// to the Study menu, shows or hides it without asking or comparing anything.
void WorkbenchWindow::CreatePanels() {
  chance_ = new ChancePanel({}, this);
  auto* chance_dock = new QDockWidget(QStringLiteral("Is it chance?"), this);
  chance_dock->setObjectName(QStringLiteral("chanceDock"));
  chance_dock->setAccessibleName(QStringLiteral("Is it chance?"));
  chance_dock->setWidget(chance_);
  editions_ = new EditionsView({}, this);
  auto* editions_dock = new QDockWidget(QStringLiteral("Second edition"), this);
  editions_dock->setObjectName(QStringLiteral("editionsDock"));
  editions_dock->setAccessibleName(QStringLiteral("Second edition"));
  editions_dock->setWidget(editions_);
  addDockWidget(Qt::BottomDockWidgetArea, chance_dock);
  addDockWidget(Qt::BottomDockWidgetArea, editions_dock);
  tabifyDockWidget(chance_dock, editions_dock);
  chance_dock->raise();
  chance_dock->hide();
  editions_dock->hide();

  QMenu* study = menuBar()->addMenu(QStringLiteral("S&tudy"));
  // The panel is handed the question on screen before it is shown and run, so the run covers what
  // the window shows now and not what it held when the dock was last open.
  QAction* chance = study->addAction(QStringLiteral("&Is it chance?"), this, [this, chance_dock] {
    chance_->Ask(Question());
    chance_dock->show();
    chance_dock->raise();
    chance_->Run();
  });
  chance->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
  study->addAction(chance_dock->toggleViewAction());
  QAction* second =
      study->addAction(QStringLiteral("Set a &second edition..."), this, [this, editions_dock] {
        const QString file =
            QFileDialog::getOpenFileName(this, QStringLiteral("Second edition"), QString(),
                                         QStringLiteral("Data files (*.DSF *.dsf);;All files (*)"));
        // Cancelling the dialog gives an empty name; the earlier second edition and the dock stay
        // as they were.
        if (file.isEmpty()) {
          return;
        }
        // Stored before Compare, because Question() copies second_edition_ into the question that
        // the view compares.
        second_edition_ = file.toStdString();
        editions_dock->show();
        editions_dock->raise();
        editions_->Compare(Question());
      });
  second->setObjectName(QStringLiteral("setSecondEdition"));
  study->addAction(editions_dock->toggleViewAction());
  // After each search ends, the chance panel is given the new question but Run is not called, so a
  // run starts only from the menu action or its Ctrl+T shortcut.
  connect(this, &WorkbenchWindow::SearchEnded, this, [this] { chance_->Ask(Question()); });
}

// The dialog deletes itself when closed, and open() returns at once rather than waiting in a loop
// the way exec() would.
void WorkbenchWindow::ChooseText() {
  auto* dialog = new QDialog(this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(QStringLiteral("Choose a text"));
  dialog->setAccessibleName(QStringLiteral("Choose a text"));
  auto* chooser = new TextChooser(dialog);
  auto* layout = new QVBoxLayout(dialog);
  layout->addWidget(chooser);
  connect(chooser, &TextChooser::TextChosen, this,
          [this, dialog](const std::filesystem::path& file) {
            // The chooser closes only when the text opens. When OpenData fails, its sentence is
            // shown in the window's message line and the chooser stays up for another choice.
            if (OpenData(file)) {
              dialog->accept();
            }
          });
  dialog->resize(760, 560);
  dialog->open();
}

}  // namespace quorel
