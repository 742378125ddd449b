// SPDX-License-Identifier: GPL-3.0-or-later
// quorel-mkdsf: makes the data file Quorel.DSF from a Hebrew text, or a demo text.
//
//   quorel-mkdsf [--mc] [--strip-refs] [--force] [--truncate] INPUT [OUTPUT]
//   quorel-mkdsf --demo [--force] [OUTPUT]
//   quorel-mkdsf -h | --help | --version
//
// Exit status: 0 written, 1 nothing written (bad input, file exists, write failed), 2 usage.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "mkdsf/conversion.h"
#include "mkdsf/data_file_writer.h"
#include "mkdsf/demo_text.h"
#include "mkdsf/osis_books.h"
#include "mkdsf/osis_input.h"
#include "mkdsf/text_length.h"
#include "support/plain_numbers.h"
#include "text/data_file_bytes.h"
#include "text/letter_text.h"
#include "text/utf.h"
#include "text/verse_index.h"

namespace {

namespace fs = std::filesystem;
using namespace quorel::mkdsf;
using quorel::Expected;
using quorel::NotUtf8;
using quorel::Unexpected;

constexpr int kExitWritten = 0;
constexpr int kExitNotWritten = 1;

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
  app.add_option("--books", books);
  app.add_option("FILES", positional);
  if (const std::optional<int> exit = quorel::ParseCommandLine(app, kProgram, argc, argv)) {
    return exit;
  }
  if (mc) {
    arguments.conversion.form = TextForm::kMichiganClaremont;
  }
  if ((arguments.osis_options.qere || !books.empty()) && !arguments.osis) {
    return quorel::UsageError(kProgram, "--qere and --books go with --osis");
  }
  if (arguments.osis) {
    if (mc || arguments.demo || arguments.conversion.strip_references) {
      return quorel::UsageError(kProgram, "--osis goes with neither --mc, --strip-refs nor --demo");
    }
    if (positional.size() < 2) {
      return quorel::UsageError(kProgram, "--osis needs at least one INPUT and the OUTPUT");
    }
    if (!books.empty()) {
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

void Fail(const std::string& sentence) {
  std::fprintf(stderr, "quorel-mkdsf: %s\n", sentence.c_str());
}

// A folder given as OUTPUT gets the data file under its usual name.
fs::path ResolveOutput(const fs::path& output) {
  std::error_code ignored;
  return fs::is_directory(output, ignored) ? output / quorel::kDataFileName : output;
}

std::string InputName(const std::string& input) {
  return input == "-" ? "standard input" : input;
}

// Refuses OUTPUT when it is INPUT itself, by whatever name. What else may be written is the
// OutputFile's to say.
Expected<void> CheckOutput(const Arguments& arguments, const fs::path& output) {
  struct stat target {};
  if (lstat(output.c_str(), &target) != 0 || !S_ISREG(target.st_mode)) {
    return {};
  }
  struct stat source {};
  const bool source_known = arguments.demo           ? false
                            : arguments.input == "-" ? fstat(STDIN_FILENO, &source) == 0
                                                     : stat(arguments.input.c_str(), &source) == 0;
  if (source_known && source.st_dev == target.st_dev && source.st_ino == target.st_ino) {
    return Unexpected(InputName(arguments.input) + " and " + output.string() +
                      " are the same file; nothing written (write the data file elsewhere)");
  }
  return {};
}

// Far more than any pointed text of this size takes; a larger input is no such text (or never
// ends, like /dev/zero).
constexpr std::size_t kLargestInput = std::size_t{256} << 20;

// Whether the first bytes of the input are all letters of a data file.
bool LooksLikeADataFile(std::string_view first_bytes) {
  return !first_bytes.empty() && std::all_of(first_bytes.begin(), first_bytes.end(), [](char byte) {
    return quorel::IsLetterByte(static_cast<unsigned char>(byte));
  });
}

std::string ReadFailure(const std::string& input, int error) {
  const std::string cause = error == EBADF    ? "it is closed"
                            : error == EISDIR ? "it is a folder"
                                              : std::strerror(error);
  return "Could not read " + InputName(input) + ": " + cause;
}

// The input, opened for reading: standard input for "-".
int OpenInput(const std::string& input) {
  if (input == "-") {
    return STDIN_FILENO;
  }
  return open(input.c_str(), O_RDONLY | O_CLOEXEC);
}

// What a text that is not UTF-8 most likely is, and what to do with it.
std::string NotUtf8Hint(quorel::Utf8Fault fault, bool looks_like_data_file) {
  if (looks_like_data_file) {
    return " (it looks like a data file already: use it as it is)";
  }
  if (fault == quorel::Utf8Fault::kStrayByte || fault == quorel::Utf8Fault::kCutShort) {
    return " (a text in another encoding, such as Windows-1255, must first be converted to "
           "UTF-8, for example with: iconv -f WINDOWS-1255 -t UTF-8)";
  }
  return "";
}

// Reads all of the input from `descriptor` into `converter`.
Expected<void> ConvertFrom(int descriptor, const std::string& input, TextConverter& converter) {
  std::vector<char> buffer(std::size_t{1} << 16);
  std::size_t total = 0;
  bool looks_like_data_file = false;
  Expected<void, NotUtf8> converted;
  while (converted) {
    const ssize_t got = read(descriptor, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      return Unexpected(ReadFailure(input, errno));
    }
    if (got == 0) {
      break;
    }
    const std::string_view piece(buffer.data(), static_cast<std::size_t>(got));
    if (total == 0) {
      looks_like_data_file = LooksLikeADataFile(piece);
    }
    total += piece.size();
    if (total > kLargestInput) {
      return Unexpected(InputName(input) + " is larger than " +
                        std::to_string(kLargestInput >> 20) + " MiB, far more than a text of " +
                        std::to_string(quorel::TEXT_LENGTH) + " letters; nothing written");
    }
    converted = converter.Feed(piece);
  }
  if (converted) {
    converted = converter.Finish();
  }
  if (!converted) {
    return Unexpected("Could not convert " + InputName(input) + ": " +
                      quorel::NotUtf8Sentence(converted.error()) +
                      NotUtf8Hint(converted.error().fault, looks_like_data_file));
  }
  return {};
}

// Reads all of the input into `converter`.
Expected<void> ConvertInput(const Arguments& arguments, TextConverter& converter) {
  const std::string& input = arguments.input;
  std::error_code error;
  if (input != "-" && fs::is_directory(input, error)) {
    return Unexpected("Could not read " + input + ": it is a folder");
  }
  const int descriptor = OpenInput(input);
  if (descriptor < 0) {
    return Unexpected(ReadFailure(input, errno));
  }
  Expected<void> converted = ConvertFrom(descriptor, input, converter);
  if (descriptor != STDIN_FILENO) {
    close(descriptor);
  }
  return converted;
}

std::string NoLettersSentence(const Arguments& arguments) {
  if (arguments.conversion.form == TextForm::kMichiganClaremont) {
    return arguments.input +
           " holds no Michigan-Claremont letters ()BGDHWZX+YKLMNS(PCQR$T); "
           "nothing written";
  }
  return arguments.input +
         " holds no Hebrew letters; nothing written (for a text in the "
         "Michigan-Claremont transliteration, pass --mc)";
}

// Reports what the letter count means for the window; false when nothing is to be written.
bool JudgeLength(const Arguments& arguments, std::string& letters, std::size_t found) {
  switch (FitToTextLength(letters, arguments.truncate)) {
    case LengthVerdict::kComplete:
      return true;
    case LengthVerdict::kShort:
      std::fprintf(stderr,
                   "quorel-mkdsf: warning: %zu letters, fewer than the %d of a complete text; the "
                   "window leaves positions %zu to %d blank\n",
                   found, quorel::TEXT_LENGTH, found + 1, quorel::TEXT_LENGTH);
      return true;
    case LengthVerdict::kEmpty:
      Fail(NoLettersSentence(arguments));
      return false;
    case LengthVerdict::kTooLong:
      Fail(arguments.input + " holds " + std::to_string(found) + " letters, more than the " +
           std::to_string(quorel::TEXT_LENGTH) +
           " the window can load; nothing written (pass --truncate to write the first " +
           std::to_string(quorel::TEXT_LENGTH) + ")");
      return false;
    case LengthVerdict::kTruncated:
      std::fprintf(stderr, "quorel-mkdsf: %s holds %zu letters; only the first %d are written\n",
                   arguments.input.c_str(), found, quorel::TEXT_LENGTH);
      return true;
  }
  return false;
}

// Writes the data file and its verse index (none when `index` is empty: an old one goes); false,
// having said why, when it could not.
bool Write(DataFileWriter& writer, const std::string& letters, const std::string& index) {
  const Expected<void> written = writer.Commit(letters, index);
  if (!written) {
    Fail(written.error());
  }
  return written.has_value();
}

std::string Utf8(std::u32string_view letters) {
  return quorel::Utf16ToUtf8(std::u16string(letters.begin(), letters.end()));
}

void ReportDemo(const fs::path& output) {
  std::printf(
      "Wrote a DEMO text to %s: %d random letters, not a real text.\n"
      "Words planted in it (search for the word with a skip range that holds its skip):\n",
      output.c_str(), quorel::TEXT_LENGTH);
  for (const PlantedWord& word : DemoPlantedWords()) {
    std::printf("  skip %-5d position %-7d %s\n", word.skip, word.position,
                Utf8(word.typed).c_str());
  }
  std::printf(
      "To search a real text, make its data file from a Hebrew text file:\n"
      "  quorel-mkdsf --force TEXT.txt %s          (UTF-8 Hebrew, points allowed)\n"
      "  quorel-mkdsf --mc --force TEXT.mc.txt %s  (Michigan-Claremont)\n",
      output.c_str(), output.c_str());
}

int MakeDemo(DataFileWriter& writer, const fs::path& output) {
  if (!Write(writer, DemoText(), "")) {
    return kExitNotWritten;
  }
  ReportDemo(output);
  return kExitWritten;
}

int Convert(const Arguments& arguments, DataFileWriter& writer, const fs::path& output) {
  // One letter more than a data file holds tells a text that is too long.
  TextConverter converter(arguments.conversion, static_cast<std::size_t>(quorel::TEXT_LENGTH) + 1);
  if (const Expected<void> converted = ConvertInput(arguments, converter); !converted) {
    Fail(converted.error());
    return kExitNotWritten;
  }
  std::string& letters = converter.Letters();
  if (!JudgeLength(arguments, letters, converter.LetterCount())) {
    return kExitNotWritten;
  }
  const VerseCollector& verses = converter.Verses();
  if (!verses.Note().empty()) {
    std::fprintf(stderr, "quorel-mkdsf: warning: %s\n", verses.Note().c_str());
  }
  const std::string index = VerseIndexText(converter.Verses().Verses(), letters.size());
  if (!Write(writer, letters, index)) {
    return kExitNotWritten;
  }
  std::printf("Wrote %s to %s\n",
              quorel::CountOf(static_cast<std::int64_t>(letters.size()), "letter").c_str(),
              output.c_str());
  if (!index.empty() && !writer.IsRegularFile()) {
    std::fprintf(stderr,
                 "quorel-mkdsf: warning: %s is not a regular file; no verse index is written "
                 "beside it\n",
                 output.c_str());
  } else if (!index.empty()) {
    // Every line but the first names a verse.
    const auto verse_count = std::count(index.begin(), index.end(), '\n') - 1;
    std::printf("Wrote the verse index of %s to %s\n",
                quorel::CountOf(verse_count, "verse").c_str(),
                quorel::VerseIndexPathFor(output).c_str());
  }
  return kExitWritten;
}

void ReportOsisLength(const Arguments& arguments, std::string& letters) {
  const std::size_t found = letters.size();
  if (found <= static_cast<std::size_t>(quorel::TEXT_LENGTH)) {
    return;
  }
  if (arguments.truncate) {
    letters.resize(static_cast<std::size_t>(quorel::TEXT_LENGTH));
    std::fprintf(stderr, "quorel-mkdsf: %zu letters; only the first %d are written\n", found,
                 quorel::TEXT_LENGTH);
    return;
  }
  std::fprintf(stderr,
               "quorel-mkdsf: note: %zu letters: the window reads only a text of at most %d "
               "letters; quorel-search, quorel-matrix and quorel-study read any length with "
               "--data\n",
               found, quorel::TEXT_LENGTH);
}

int ConvertOsis(const Arguments& arguments, DataFileWriter& writer, const fs::path& output) {
  Expected<OsisText> text =
      ReadOsisInputs(arguments.osis_inputs, arguments.input, arguments.osis_options);
  if (!text) {
    Fail(text.error() + "; nothing written");
    return kExitNotWritten;
  }
  OsisText& osis = *text;
  std::string& letters = osis.letters;
  ReportOsisLength(arguments, letters);
  const std::string index = VerseIndexText(osis.verses, letters.size());
  if (!Write(writer, letters, index)) {
    return kExitNotWritten;
  }
  for (const BookCount& book : osis.books) {
    std::printf("%-14s %s, %s\n", book.name.c_str(),
                quorel::CountOf(static_cast<std::int64_t>(book.letters), "letter").c_str(),
                quorel::CountOf(static_cast<std::int64_t>(book.verses), "verse").c_str());
  }
  std::printf("Wrote %s to %s\n",
              quorel::CountOf(static_cast<std::int64_t>(letters.size()), "letter").c_str(),
              output.c_str());
  if (writer.IsRegularFile()) {
    const auto verse_count = std::count(index.begin(), index.end(), '\n');
    std::printf("Wrote the verse index of %td verses to %s\n", verse_count,
                quorel::VerseIndexPathFor(output).c_str());
  }
  return kExitWritten;
}

// Writes the data file that the arguments ask for; gives the exit status.
int MakeDataFile(Arguments& arguments) {
  const fs::path output = ResolveOutput(arguments.output);
  if (const Expected<void> writable = CheckOutput(arguments, output); !writable) {
    Fail(writable.error());
    return kExitNotWritten;
  }
  DataFileWriter writer(output,
                        arguments.force ? quorel::Overwrite::kReplace : quorel::Overwrite::kRefuse);
  if (!writer.Opened()) {
    Fail(writer.Opened().error());
    return kExitNotWritten;
  }
  if (arguments.osis) {
    return ConvertOsis(arguments, writer, output);
  }
  return arguments.demo ? MakeDemo(writer, output) : Convert(arguments, writer, output);
}

}  // namespace

int main(int argc, char** argv) {
  return quorel::RunProgram(argc, argv, ParseArguments, MakeDataFile);
}
