// SPDX-License-Identifier: GPL-3.0-or-later
// quorel-workbench [--data FILE] [STUDY.toml]: the workbench window over a text of any length.
#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "tools/command_line.h"
#include "ui/display_check.h"
#include "workbench/workbench_window.h"

namespace {

constexpr quorel::ProgramUsage kProgram{
    "quorel-workbench",
    "usage: quorel-workbench [--data FILE] [STUDY.toml]\n"
    "Opens the workbench: a text's books and chapters, a search of one or more words with its\n"
    "finds in a table beside the number expected by chance, and each find's matrix.\n"
    "  --data FILE    the data file to open (its verse index beside it)\n"
    "  STUDY.toml     a study file to reopen\n"
    "  -h, --help     this text\n"
    "  --version      the version\n"};

struct Arguments {
  std::string data;
  std::string study;
};

std::optional<int> ParseArguments(int argc, char** argv, Arguments& arguments) {
  CLI::App app;
  quorel::AddStandardFlags(app, kProgram);
  app.add_option("--data", arguments.data);
  app.add_option("STUDY.toml", arguments.study);
  return quorel::ParseCommandLine(app, kProgram, argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
  Arguments arguments;
  if (const std::optional<int> exit = ParseArguments(argc, argv, arguments)) {
    return *exit;
  }
  quorel::Expected<quorel::DisplayConnection> display = quorel::CheckDisplay();
  if (!display) {
    std::fprintf(stderr, "%s\n", display.error().c_str());
    return 1;
  }
  // The toolkit gets the program's name alone: the options are this program's own.
  int toolkit_argc = argc > 0 ? 1 : 0;
  QApplication application(toolkit_argc, argv);
  display->Close();
  QApplication::setApplicationName(QStringLiteral("quorel-workbench"));
  quorel::WorkbenchWindow window;
  window.show();
  if (!arguments.data.empty()) {
    window.OpenData(std::filesystem::path(arguments.data));
  } else {
    window.ChooseText();  // no text yet: the ways in, and the user's texts
  }
  return QApplication::exec();
}
