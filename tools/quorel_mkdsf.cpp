// SPDX-License-Identifier: GPL-3.0-or-later
// quorel-mkdsf: makes the data file Quorel.DSF from a Hebrew text, or a demo text.
//
//   quorel-mkdsf [--mc] [--strip-refs] [--force] [--truncate] INPUT [OUTPUT]
//   quorel-mkdsf --demo [--force] [OUTPUT]
//   quorel-mkdsf -h | --help | --version
//
// Exit status (support/exit_status.h): 0 written, 1 the input refused, 2 usage, 3 the output not
// written (it exists, cannot be made or written, or is the input).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "import/conversion.h"
#include "import/data_file_writer.h"
#include "import/demo_text.h"
#include "import/osis_books.h"
#include "import/osis_input.h"
#include "import/text_file.h"
#include "import/text_input.h"
#include "support/exit_status.h"
#include "support/plain_numbers.h"
#include "support/standard_output.h"
#include "support/standard_streams.h"
#include "text/letter_text.h"
#include "text/verse_index.h"

namespace {

namespace fs = std::filesystem;
using namespace quorel::mkdsf;
using quorel::Expected;

using quorel::kExitDone;
using quorel::kExitNotWritten;
using quorel::kExitRefused;

constexpr char kUsage[] =
    "usage: quorel-mkdsf [--mc] [--strip-refs] [--force] [--truncate] INPUT [OUTPUT]\n"
    "       quorel-mkdsf --osis [--qere] [--books BOOKS] [--force] [--truncate] INPUT... OUTPUT\n"
    "       quorel-mkdsf --demo [--force] [OUTPUT]\n"
    "       quorel-mkdsf -h | --help | --version\n"
    "Writes the data file OUTPUT (default Quorel.DSF; in a folder, Quorel.DSF inside it) from\n"
    "the Hebrew text INPUT ('-' reads standard input): UTF-8 Hebrew with or without points, or\n"
    "with --mc the Michigan-Claremont transliteration. Only the letters are kept. Lines that\n"
    "start with references (\"1 1 1\" in Michigan-Claremont, or any with --strip-refs) also\n"
    "give the verse index beside OUTPUT (Quorel.verses for Quorel.DSF: OUTPUT's name with\n"
    "the extension .verses), for quorel-search --refs and --json;\n"
    "an old index there is removed when the new text has none.\n"
    "  --mc          INPUT is in the Michigan-Claremont transliteration\n"
    "  --strip-refs  drop a verse reference at the start of each line (\"1:1\", \"Gen 1:1\")\n"
    "                and write the verse index beside OUTPUT from them\n"
    "  --force       replace OUTPUT if it exists\n"
    "  --truncate    write the first 304805 letters of a longer text\n"
    "  --demo        write the demo text: random letters with a few planted words\n"
    "  --osis        the INPUTs are OSIS XML files of the Hebrew Bible, one a book (such as\n"
    "                /usr/share/bibledit/sources/morphhb/Gen.xml), or folders of them, read\n"
    "                in the order of the Hebrew canon; the letters are the words as written\n"
    "                (the ketiv), and the verse index comes from the <verse> elements. A text\n"
    "                of any length is written: the window reads at most 304805 letters, the\n"
    "                other programs (--data) any length\n"
    "  --qere        with --osis: read the qere where a note gives one\n"
    "  --books BOOKS with --osis: only these books, as the verse index names them:\n"
    "                Genesis-Deuteronomy, or a comma list (Ruth,Esther)\n";
constexpr quorel::ProgramUsage kProgram{"quorel-mkdsf", kUsage};

struct Arguments {
  ConversionOptions conversion;
  bool force = false;
  bool truncate = false;
  bool demo = false;
  bool osis = false;
  OsisOptions osis_options;
  std::vector<std::string> osis_inputs;
  std::string input;
  fs::path output = quorel::kDataFileName;
};

// Reads the command line into `arguments`; gives the exit status when the program is to end.
std::optional<int> ParseArguments(int argc, char** argv, Arguments& arguments) {
  CLI::App app;
  quorel::AddStandardFlags(app, kProgram);
  bool mc = false;
  std::vector<std::string> positional;
  app.add_flag("--mc", mc);
  app.add_flag("--strip-refs", arguments.conversion.strip_references);
  app.add_flag("--force", arguments.force);
  app.add_flag("--truncate", arguments.truncate);
  app.add_flag("--demo", arguments.demo);
  app.add_flag("--osis", arguments.osis);
  app.add_flag("--qere", arguments.osis_options.qere);
  std::string books;
  const CLI::Option* books_option = app.add_option("--books", books);
  app.add_option("FILES", positional);
  if (const std::optional<int> exit = quorel::ParseCommandLine(app, kProgram, argc, argv)) {
    return exit;
  }
  if (mc) {
    arguments.conversion.form = TextForm::kMichiganClaremont;
  }
  const bool books_given = books_option->count() > 0;
  if ((arguments.osis_options.qere || books_given) && !arguments.osis) {
    return quorel::UsageError(kProgram, "--qere and --books go with --osis");
  }
  if (arguments.osis) {
    if (mc || arguments.demo || arguments.conversion.strip_references) {
      return quorel::UsageError(kProgram, "--osis goes with neither --mc, --strip-refs nor --demo");
    }
    if (positional.size() < 2) {
      return quorel::UsageError(kProgram, "--osis needs at least one INPUT and the OUTPUT");
    }
    if (books_given) {
      Expected<std::vector<std::string>> selected = SelectBooks(books);
      if (!selected) {
        return quorel::UsageError(kProgram, selected.error());
      }
      arguments.osis_options.books = std::move(*selected);
    }
    arguments.output = positional.back();
    positional.pop_back();
    arguments.osis_inputs = std::move(positional);
    arguments.input = arguments.osis_inputs.front();
    return std::nullopt;
  }
  const std::size_t inputs = arguments.demo ? 0 : 1;
  if (positional.size() < inputs) {
    return quorel::UsageError(kProgram, "INPUT is missing");
  }
  if (positional.size() > inputs + 1) {
    return quorel::UsageError(kProgram, "one argument too many: " + positional[inputs + 1] +
                                            (arguments.demo ? " (--demo takes no INPUT)" : ""));
  }
  if (std::find(positional.begin(), positional.end(), "") != positional.end()) {
    return quorel::UsageError(kProgram, "an empty name was given for a file");
  }
  if (inputs == 1) {
    arguments.input = positional[0];
  }
  if (positional.size() == inputs + 1) {
    arguments.output = positional[inputs];
  }
  return std::nullopt;
}

// A line on stderr after the program's name: why nothing was written, a warning or a note.
void Say(const std::string& line) {
  std::fprintf(stderr, "quorel-mkdsf: %s\n", line.c_str());
}

// What quorel-mkdsf says on stdout, each piece written as it comes (so it keeps its place
// among the warnings on stderr), and the first write that failed.
class Report {
 public:
  void Say(std::string_view text) {
    if (error_ == 0) {
      error_ = quorel::WriteStandardOutput(text);
    }
  }
  // 0, or the errno of the write that failed.
  int Error() const { return error_; }

 private:
  int error_ = 0;
};

void ReportLetters(Report& report, const std::string& letters, const fs::path& output) {
  report.Say("Wrote " + quorel::CountOf(static_cast<std::int64_t>(letters.size()), "letter") +
             " to " + output.string() + "\n");
}

// Says how many verses the index beside the data file names (every line of it but the first
// names one), or that a data file that is not a regular file gets no index.
void ReportVerseIndex(Report& report, const std::string& index, const DataFileWriter& writer,
                      const fs::path& output) {
  if (index.empty()) {
    return;
  }
  if (!writer.IsRegularFile()) {
    std::fprintf(stderr,
                 "quorel-mkdsf: warning: %s is not a regular file; no verse index is written "
                 "beside it\n",
                 output.c_str());
    return;
  }
  const auto verse_count = std::count(index.begin(), index.end(), '\n') - 1;
  report.Say("Wrote the verse index of " + quorel::CountOf(verse_count, "verse") + " to " +
             quorel::VerseIndexPathFor(output).string() + "\n");
}

// A folder given as OUTPUT gets the data file under its usual name.
fs::path ResolveOutput(const fs::path& output) {
  std::error_code ignored;
  return fs::is_directory(output, ignored) ? output / quorel::kDataFileName : output;
}

// An OUTPUT that ends in "/" names a folder: one that is not there yet is made (its parent must
// be), so `quorel-mkdsf --demo DIR/ && cd DIR` works in a fresh folder.
Expected<void> MakeOutputFolder(const std::string& output) {
  std::error_code error;
  if (!output.ends_with('/') || fs::exists(fs::symlink_status(output, error))) {
    return {};
  }
  if (!fs::create_directory(output, error)) {
    return quorel::Unexpected("Could not make the folder " + output + ": " + error.message());
  }
  return {};
}

// Writes the data file and its verse index (none when `index` is empty: an old one goes); false,
// having said why, when it could not.
bool Write(DataFileWriter& writer, const std::string& letters, const std::string& index) {
  const Expected<void> written = writer.Commit(letters, index);
  if (!written) {
    Say(written.error());
  }
  return written.has_value();
}

int MakeDemo(Report& report, DataFileWriter& writer, const fs::path& output) {
  if (!Write(writer, DemoText(), "")) {
    return kExitNotWritten;
  }
  report.Say(DemoReport(output.string()));
  return kExitDone;
}

int Convert(Report& report, const Arguments& arguments, DataFileWriter& writer,
            const fs::path& output) {
  const Expected<ConvertedTextFile> text =
      ConvertTextFile(arguments.input, arguments.conversion, arguments.truncate);
  if (!text) {
    Say(text.error());
    return kExitRefused;  // the input, not the output, failed
  }
  for (const std::string& note : text->notes) {
    Say(note);
  }
  const std::string& letters = text->letters;
  const std::string& index = text->index;
  if (!Write(writer, letters, index)) {
    return kExitNotWritten;
  }
  ReportLetters(report, letters, output);
  ReportVerseIndex(report, index, writer, output);
  return kExitDone;
}

int ConvertOsis(Report& report, const Arguments& arguments, DataFileWriter& writer,
                const fs::path& output) {
  const Expected<ConvertedOsis> converted = ConvertOsisInputs(
      arguments.osis_inputs, arguments.input, arguments.osis_options, arguments.truncate);
  if (!converted) {
    Say(converted.error() + "; nothing written");
    return kExitRefused;
  }
  const ConvertedOsis& osis = *converted;
  if (!osis.note.empty()) {
    Say(osis.note);
  }
  const std::string& index = osis.index;
  if (!Write(writer, osis.letters, index)) {
    return kExitNotWritten;
  }
  for (const BookCount& book : osis.books) {
    std::string line;
    quorel::AppendPrinted(
        line, "%-14s %s, %s\n", book.name.c_str(),
        quorel::CountOf(static_cast<std::int64_t>(book.letters), "letter").c_str(),
        quorel::CountOf(static_cast<std::int64_t>(book.verses), "verse").c_str());
    report.Say(line);
  }
  ReportLetters(report, osis.letters, output);
  ReportVerseIndex(report, index, writer, output);
  return kExitDone;
}

// The files the conversion reads: INPUT, or every OSIS file of the INPUTs and their folders.
std::vector<std::string> InputFiles(const Arguments& arguments) {
  if (arguments.demo) {
    return {};
  }
  return arguments.osis ? OsisFiles(arguments.osis_inputs)
                        : std::vector<std::string>{arguments.input};
}

// Writes the data file that the arguments ask for; gives the exit status.
int MakeDataFile(Report& report, Arguments& arguments) {
  if (const Expected<void> folder = MakeOutputFolder(arguments.output.string()); !folder) {
    Say(folder.error());
    return kExitNotWritten;
  }
  const fs::path output = ResolveOutput(arguments.output);
  for (const std::string& input : InputFiles(arguments)) {
    if (const Expected<void> writable = CheckOutputIsNotInput(input, output); !writable) {
      Say(writable.error());
      return kExitNotWritten;
    }
  }
  DataFileWriter writer(output,
                        arguments.force ? quorel::Overwrite::kReplace : quorel::Overwrite::kRefuse);
  if (!writer.Opened()) {
    Say(writer.Opened().error());
    return kExitNotWritten;
  }
  if (arguments.osis) {
    return ConvertOsis(report, arguments, writer, output);
  }
  return arguments.demo ? MakeDemo(report, writer, output)
                        : Convert(report, arguments, writer, output);
}

// MakeDataFile, and a report that could not reach stdout said on stderr: the data file stands,
// but its letters and verses were not reported, so the run is no success (kExitNotWritten).
int MakeDataFileAndReport(Arguments& arguments) {
  Report report;
  const int status = MakeDataFile(report, arguments);
  if (status == kExitDone && report.Error() != 0) {
    Say(std::string("warning: the data file was written, but its report could not be written to "
                    "stdout: ") +
        quorel::WriteFailureCause(report.Error()));
    return kExitNotWritten;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  return quorel::RunProgram(argc, argv, ParseArguments, MakeDataFileAndReport);
}
