// SPDX-License-Identifier: GPL-3.0-or-later
// quorel-search: the search run of the window, from the command line.
//
//   quorel-search [--both] [--fold-finals] [--area | --json | --count | --refs]
//                 [--compare OTHER] [--data FILE] [--in RANGE] WORD MIN MAX
//   quorel-search -h | --help | --version
//
// Reads Quorel.DSF from the current directory (or FILE, a text of any length), and its verse
// index Quorel.verses (FILE's name with .verses) when there is one. stdout gets the result box's
// text (or, for scripts, one JSON object per find, the number of finds per skip, or one line of
// references per find), stderr the messages and the status word. Exit status: 0 done, 1 word
// refused, 2 usage or load failure, 3 stdout could not be written, 130 stopped by Ctrl-C.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "align/find_comparison.h"
#include "command_line.h"
#include "console_window.h"
#include "find_counts.h"
#include "find_fields/find_references.h"
#include "json_finds.h"
#include "reference_lines.h"
#include "result_text.h"
#include "search/search_run.h"
#include "support/exit_status.h"
#include "support/standard_output.h"
#include "text/utf.h"

namespace {

using quorel::kExitDone;
using quorel::kExitInterrupted;
using quorel::kExitNotWritten;
using quorel::kExitRefused;
using quorel::kExitUsage;

constexpr char kUsage[] =
    "usage: quorel-search [--both] [--fold-finals] [--area | --json | --count | --refs]\n"
    "                     [--compare OTHER] [--data FILE] [--in RANGE] WORD MIN MAX\n"
    "       quorel-search -h | --help | --version\n"
    "Searches Quorel.DSF in the current directory for WORD spelled out at every skip from MIN\n"
    "to MAX. A WORD that starts with '-' goes after --.\n"
    "  --data FILE    search the data file FILE, a text of any length, instead; its verse\n"
    "                 index is FILE's name with the extension .verses\n"
    "  --in RANGE     only finds whose every letter lies in RANGE, verses named as the verse\n"
    "                 index names them: a book (Genesis), a run of books\n"
    "                 (Genesis-Deuteronomy), a chapter (Isaiah 53) or a run of verses\n"
    "                 (Exodus 20:1-17); positions stay those of the whole text\n"
    "                 With --data or --in no skip is corrected: 1 <= MIN <= MAX <= a tenth\n"
    "                 of the letters searched (the range's, or FILE's), else exit status 2\n"
    "  --area         show the area around each find instead of one line\n"
    "  --json         one JSON object per find instead of the result text; with a verse index\n"
    "                 (Quorel.verses) also \"from\" and \"to\", the verses of the word's first\n"
    "                 and last letters\n"
    "  --count        only the number of finds per skip and in all, beside the number\n"
    "                 expected by chance\n"
    "  --refs         one line per find: skip, position and, with a verse index, the verses\n"
    "                 of the word's first and last letters\n"
    "  --both         also read the word backwards: every skip d is tried as -d too; finds come\n"
    "                 by skip size, -d before d, then by position\n"
    "  --fold-finals  a final form in the text matches its regular letter in WORD\n"
    "  --compare OTHER  follow every find into OTHER, another edition's data file: \"kept\"\n"
    "                 (every letter unchanged and again equally spaced, with its position\n"
    "                 and skip there) or \"broken\" (with the differences inside its span);\n"
    "                 --count adds the finds kept per skip\n";
constexpr quorel::ProgramUsage kProgram{"quorel-search", kUsage};

// What stdout gets, and what a failure sentence calls it, in the same order.
enum class Output { kResultText, kJson, kCount, kRefs };
constexpr const char* kOutputNames[] = {"the result text", "the finds as JSON",
                                        "the table of counts", "the references of the finds"};

struct Arguments {
  quorel::ConsoleInputs inputs;
  Output output = Output::kResultText;
  quorel::SearchOptions options;
  std::optional<std::filesystem::path> compare;  // --compare OTHER
  std::filesystem::path data_file = quorel::kDataFileName;
};

// The sentence that says which of WORD, MIN and MAX are missing, when `given` are fewer.
std::string MissingSentence(std::size_t given) {
  constexpr const char* kMissing[] = {"WORD, MIN and MAX are missing", "MIN and MAX are missing",
                                      "MAX is missing"};
  return kMissing[given];
}

// Reads the command line into `arguments`; gives the exit status when the program is to end.
std::optional<int> ParseArguments(int argc, char** argv, Arguments& arguments) {
  CLI::App app;
  quorel::AddStandardFlags(app, kProgram);
  bool area = false;
  bool json = false;
  bool count = false;
  bool refs = false;
  std::vector<std::string> positional;
  app.add_flag("--area", area);
  app.add_flag("--json", json);
  app.add_flag("--count", count);
  app.add_flag("--refs", refs);
  app.add_flag("--both", arguments.options.both_directions);
  app.add_flag("--fold-finals", arguments.options.fold_finals);
  std::string compare;
  app.add_option("--compare", compare);
  std::string data;
  app.add_option("--data", data);
  app.add_option("--in", arguments.options.in)->check(quorel::NamedRange());
  app.add_option("WORD MIN MAX", positional);
  if (const std::optional<int> exit = quorel::ParseCommandLine(app, kProgram, argc, argv)) {
    return exit;
  }
  // --area, --json, --count and --refs each choose what stdout shows; only one may be given.
  if (int{area} + int{json} + int{count} + int{refs} > 1) {
    return quorel::UsageError(kProgram, "choose one of --area, --json, --count and --refs");
  }
  if (positional.size() < 3) {
    return quorel::UsageError(kProgram, MissingSentence(positional.size()));
  }
  if (positional.size() > 3) {
    return quorel::UsageError(kProgram, "one argument too many: " + positional[3]);
  }
  if (!data.empty()) {
    arguments.data_file = data;
    arguments.options.any_length = true;
  }
  if (!compare.empty()) {
    arguments.compare = compare;
  }
  arguments.inputs.area = area;
  arguments.output = json    ? Output::kJson
                     : count ? Output::kCount
                     : refs  ? Output::kRefs
                             : Output::kResultText;
  arguments.inputs.word = quorel::Utf8ToUtf16(positional[0]);
  arguments.inputs.min_skip = quorel::Utf8ToUtf16(positional[1]);
  arguments.inputs.max_skip = quorel::Utf8ToUtf16(positional[2]);
  return std::nullopt;
}

int ExitStatus(quorel::RunOutcome outcome) {
  switch (outcome) {
    case quorel::RunOutcome::kDone:
      return kExitDone;
    case quorel::RunOutcome::kTargetRefused:
      return kExitRefused;
    case quorel::RunOutcome::kLoadFailed:
    case quorel::RunOutcome::kSkipsRefused:
      return kExitUsage;
    case quorel::RunOutcome::kOutputFailed:
      return kExitNotWritten;
    case quorel::RunOutcome::kAborted:
    case quorel::RunOutcome::kResultBoxFull:
    case quorel::RunOutcome::kWindowGone:
      return kExitInterrupted;
  }
  return kExitUsage;
}

int OutputFailed(const quorel::OutputStream& out) {
  std::fprintf(stderr, "quorel-search: %s\n", out.Status().error().c_str());
  return kExitNotWritten;
}

// Runs the search and writes what it found; gives the exit status.
int Search(Arguments& arguments) {
  quorel::OutputStream out(STDOUT_FILENO, kOutputNames[static_cast<std::size_t>(arguments.output)]);
  if (out.Failed()) {
    return OutputFailed(out);  // stdout is closed: nothing found could be shown
  }
  const std::filesystem::path& data_file = arguments.data_file;
  std::unique_ptr<quorel::FindComparison> comparison;
  if (arguments.compare) {
    quorel::Expected<std::unique_ptr<quorel::FindComparison>> loaded =
        quorel::FindComparison::Load(data_file, *arguments.compare);
    if (!loaded) {
      std::fprintf(stderr, "quorel-search: %s\n", loaded.error().c_str());
      return kExitUsage;
    }
    comparison = std::move(*loaded);
    if (arguments.output == Output::kJson && !comparison->OtherIndexRefused().empty()) {
      // --json names OTHER's verses; as with the searched text's own index, say why it has none.
      std::fprintf(stderr, "%s\n", comparison->OtherIndexRefused().c_str());
    }
  }
  // The window shows a verse index's refusal; it is made after the writers that need the index.
  quorel::ConsoleWindow* message_window = nullptr;
  quorel::FindReferences references(
      [&message_window](std::u16string_view sentence) { message_window->ShowMessage(sentence); });
  quorel::ResultTextWriter result_text(out, arguments.inputs.area, comparison.get());
  quorel::JsonFindWriter json(out, &references, comparison.get());
  quorel::FindCounter counter(arguments.options.fold_finals, comparison.get());
  quorel::ReferenceLineWriter reference_lines(out, references, comparison.get());
  quorel::FindSink* writer = &result_text;
  if (arguments.output == Output::kJson) {
    writer = &json;
  } else if (arguments.output == Output::kCount) {
    writer = &counter;
  } else if (arguments.output == Output::kRefs) {
    writer = &reference_lines;
  }
  quorel::FindTally tally(*writer);
  quorel::ConsoleWindow::CatchInterrupt();
  quorel::ConsoleWindow window(std::move(arguments.inputs), stderr, isatty(STDERR_FILENO) != 0,
                               tally);
  message_window = &window;
  if (isatty(STDOUT_FILENO) != 0) {
    // Finds on the same screen as the progress line start on a line of their own.
    out.BeforeWrite([&window] { window.ClearProgress(); });
  }

  const quorel::RunOutcome outcome = quorel::RunSearch(window, data_file, tally, arguments.options);
  const std::u16string_view status_word = quorel::StatusWord(outcome);
  if (arguments.output == Output::kCount && !status_word.empty()) {
    counter.Write(out, outcome == quorel::RunOutcome::kDone);
  }
  out.Flush();
  window.ClearProgress();
  if (out.Failed()) {
    return OutputFailed(out);
  }
  if (!status_word.empty()) {
    std::fprintf(stderr, "%s\n", quorel::Utf16ToUtf8(status_word).c_str());
  }
  return ExitStatus(outcome);
}

}  // namespace

int main(int argc, char** argv) {
  return quorel::RunProgram(argc, argv, ParseArguments, Search);
}
