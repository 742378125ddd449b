// SPDX-License-Identifier: GPL-3.0-or-later
// quorel-matrix: the matrix picture of one find, from the command line.
//
//   quorel-matrix [--width W | --split N] [--rows R] [--also WORD]...
//                 [--cluster [--also-min A] [--also-max B]] [--dictionary FILE [--min-letters N]]
//                 [--svg | --png | --pdf | --text] [--data FILE] [--in RANGE]
//                 SKIP POSITION WORD [OUTPUT]
//
// Reads Quorel.DSF from the current directory (or FILE, a text of any length), checks that WORD is
// spelled out at SKIP from POSITION, and writes the matrix around it: a picture (PNG, SVG or PDF,
// drawn as the window draws it) or plain text. OUTPUT defaults to standard output; its ending
// chooses the format when no option does. Exit status (support/exit_status.h): 0 written, 1 the
// find is not in the text, 2 usage error or data file not loaded, 3 the output not written.
// With --in only the other words lying wholly in RANGE are marked and counted, their chances
// from RANGE's letters.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <QByteArray>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "matrix/matrix.h"
#include "matrix/matrix_plain_text.h"
#include "matrix_draw/matrix_export.h"
#include "support/exit_status.h"
#include "support/output_file.h"
#include "support/plain_numbers.h"
#include "support/standard_output.h"
#include "support/standard_streams.h"
#include "text/letter_text.h"
#include "text/searched_text.h"
#include "text/utf.h"
#include "tools/command_line.h"
#include "tools/matrix_request.h"
#include "tools/matrix_words.h"

namespace {

using quorel::kExitDone;
using quorel::kExitNotWritten;
using quorel::kExitRefused;
using quorel::kExitUsage;

enum class Format { kText, kPng, kSvg, kPdf };

struct Options {
  quorel::TypedMatrixFind find;
  std::string output;
  std::string data = quorel::kDataFileName;
  std::string in;
  bool svg = false;
  bool png = false;
  bool pdf = false;
  bool text = false;
  quorel::MatrixWordOptions words;
};

void Fail(const std::string& sentence) {
  std::fprintf(stderr, "quorel-matrix: %s\n", sentence.c_str());
}

bool ToStandardOutput(const Options& options) {
  return options.output.empty() || options.output == "-";
}

// The format the options or OUTPUT's ending ask for; text when neither says.
std::optional<Format> ChooseFormat(const Options& options) {
  if (options.svg)
    return Format::kSvg;
  if (options.png)
    return Format::kPng;
  if (options.pdf)
    return Format::kPdf;
  if (options.text || ToStandardOutput(options))
    return Format::kText;
  const QString name = QString::fromStdString(options.output);
  if (name.toLower().endsWith(QLatin1String(".txt")))
    return Format::kText;
  const std::optional<quorel::PictureFormat> picture = quorel::PictureFormatOf(name);
  if (!picture)
    return std::nullopt;
  switch (*picture) {
    case quorel::PictureFormat::kPng:
      return Format::kPng;
    case quorel::PictureFormat::kSvg:
      return Format::kSvg;
    case quorel::PictureFormat::kPdf:
      return Format::kPdf;
  }
  return std::nullopt;
}

// Writes all of `bytes` to standard output.
quorel::Expected<void> WriteToStandardOutput(std::string_view bytes) {
  if (const int error = quorel::WriteStandardOutput(bytes); error != 0) {
    return quorel::Unexpected(std::string("cannot write to standard output: ") +
                              quorel::WriteFailureCause(error));
  }
  return {};
}

quorel::Expected<void> WriteText(const Options& options, const quorel::ShownMatrix& shown) {
  const std::string text = quorel::MatrixPlainText(shown.matrix) + shown.appendix;
  if (ToStandardOutput(options)) {
    return WriteToStandardOutput(text);
  }
  return quorel::WriteOutputFile(options.output, text, quorel::Overwrite::kReplace);
}

quorel::Expected<void> WritePicture(const Options& options, const quorel::ShownMatrix& shown,
                                    quorel::PictureFormat format) {
  const quorel::Matrix& matrix = shown.matrix;
  quorel::PictureNotes notes;
  if (!shown.summary.empty()) {
    notes.push_back(QString::fromStdString(shown.summary));
  }
  if (ToStandardOutput(options)) {
    if (format != quorel::PictureFormat::kSvg && isatty(STDOUT_FILENO)) {
      return quorel::Unexpected(
          "will not write a binary picture to a terminal; give an OUTPUT file");
    }
    const QByteArray picture = quorel::MatrixPictureBytes(matrix, format, notes);
    return WriteToStandardOutput(
        std::string_view(picture.constData(), static_cast<std::size_t>(picture.size())));
  }
  const quorel::Expected<void, QString> saved =
      quorel::SaveMatrixPicture(matrix, format, QString::fromStdString(options.output), notes);
  if (!saved) {
    return quorel::Unexpected(saved.error().toStdString());
  }
  return {};
}

// The exit status once the output was written, or failed to be.
int ExitAfterWriting(const quorel::Expected<void>& written) {
  if (!written) {
    Fail(written.error());
    return kExitNotWritten;
  }
  return kExitDone;
}

// Qt's own notes go to stderr as they would, except the one that an unset XDG_RUNTIME_DIR
// causes, which says nothing about the picture.
void ForwardQtMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
  if (!message.startsWith(QLatin1String("QStandardPaths:"))) {
    std::fprintf(stderr, "quorel-matrix: %s\n", message.toLocal8Bit().constData());
  }
}

}  // namespace

int main(int argc, char** argv) {
  quorel::HoldClosedStandardStreams();
  Options options;
  CLI::App app(
      "Writes the matrix of a find in Quorel.DSF (current directory): the text in rows around\n"
      "WORD, spelled out at SKIP from POSITION, with the find and other words marked.",
      "quorel-matrix");
  app.set_version_flag("--version", std::string("quorel-matrix ") + QUOREL_VERSION);
  auto* width = app.add_option("--width", options.find.width, "letters per row (default: |SKIP|)")
                    ->check(quorel::WholeNumberFrom(quorel::kMinRowWidth, quorel::kMaxRowWidth));
  auto* split = app.add_option("--split", options.find.split,
                               "rows of |SKIP|/N letters, rounded to the nearest (halves up)")
                    ->check(quorel::WholeNumberFrom(1, std::numeric_limits<std::int32_t>::max()));
  width->excludes(split);
  app.add_option("--rows", options.find.rows, "rows shown before and after the find (default 10)")
      ->check(quorel::WholeNumberFrom(0, quorel::kMaxMarginRows));
  app.add_option("--also", options.find.also, "another word to mark; may be repeated")
      ->allow_extra_args(false);
  app.add_option("--data", options.data,
                 "the data file, a text of any length (default Quorel.DSF in the current "
                 "directory)");
  app.add_option("--in", options.in,
                 "mark and count only other words whose every letter lies in RANGE (a book, "
                 "books, a chapter or verses, as the verse index beside the data file names "
                 "them); the find must lie there too")
      ->check(quorel::NamedRange());
  auto* cluster = app.add_flag("--cluster", options.words.cluster,
                               "show the find's cluster: the smallest box of it and the closest "
                               "find of each --also word (see quorel-study cluster)");
  app.add_option("--also-min", options.words.also_min,
                 "(--cluster) the --also words' smallest |skip| (default 1)")
      ->check(CLI::Range(1, quorel::TEXT_LENGTH))
      ->needs(cluster);
  app.add_option("--also-max", options.words.also_max,
                 "(--cluster) the --also words' largest |skip| (default 1000)")
      ->check(CLI::Range(1, quorel::TEXT_LENGTH))
      ->needs(cluster);
  auto* dictionary = app.add_option("--dictionary", options.words.dictionary,
                                    "mark the words of this word list (UTF-8) that stand in the "
                                    "matrix at any skip, both ways");
  app.add_option("--min-letters", options.words.min_letters,
                 "(--dictionary) the shortest word of the list to look for (default 4)")
      ->check(CLI::Range(2, 100))
      ->needs(dictionary);
  auto* svg = app.add_flag("--svg", options.svg, "write an SVG picture");
  auto* png = app.add_flag("--png", options.png, "write a PNG picture");
  auto* pdf = app.add_flag("--pdf", options.pdf, "write a PDF picture");
  auto* text = app.add_flag("--text", options.text, "write plain rows of letters (default)");
  for (CLI::Option* a : {svg, png, pdf, text}) {
    for (CLI::Option* b : {svg, png, pdf, text}) {
      if (a != b)
        a->excludes(b);
    }
  }
  app.add_option("SKIP", options.find.skip, "the find's skip; negative reads backwards")
      ->required()
      ->check(quorel::WholeNumberFrom(-std::int64_t{INT32_MAX}, INT32_MAX));
  app.add_option("POSITION", options.find.position, "the position of the word's first letter")
      ->required()
      ->check(quorel::WholeNumberFrom(1, std::numeric_limits<std::int32_t>::max()));
  app.add_option("WORD", options.find.word, "the word found")->required();
  app.add_option("OUTPUT", options.output,
                 "file to write (default standard output); .png, .svg, .pdf or .txt chooses the "
                 "format when no option does");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForVersion& version) {
    return quorel::AnswerOnStandardOutput("quorel-matrix", std::string(version.what()) + "\n");
  } catch (const CLI::Success&) {
    return quorel::AnswerOnStandardOutput("quorel-matrix", app.help());
  } catch (const CLI::ParseError& error) {
    return quorel::UsageError("quorel-matrix", error.what());
  }

  const std::optional<Format> format = ChooseFormat(options);
  if (!format) {
    return quorel::UsageError("quorel-matrix", "cannot tell the format from the name " +
                                                   options.output +
                                                   "; give --png, --svg, --pdf or --text");
  }
  const quorel::Expected<quorel::MatrixRequest> request = quorel::MakeMatrixRequest(options.find);
  if (!request) {
    Fail(request.error());
    return kExitUsage;
  }
  const quorel::Expected<quorel::SearchedText> loaded =
      quorel::LoadSearchedText(options.data, options.in, {.empty = quorel::EmptyText::kRefused});
  if (!loaded) {
    Fail(loaded.error());
    return kExitUsage;
  }
  const quorel::MatrixText letters(loaded->text.FileLetters(), loaded->range);
  if (const auto refused = quorel::CheckFind(letters, *request, options.find.word, options.in)) {
    Fail(refused->sentence);
    return refused->usage ? kExitUsage : kExitRefused;
  }
  const auto shown = quorel::BuildShownMatrix(letters, *request, options.words);
  if (!shown) {
    Fail(shown.error().sentence);
    return shown.error().usage ? kExitUsage : kExitRefused;
  }
  if (*format == Format::kText) {
    return ExitAfterWriting(WriteText(options, *shown));
  }
  // Pictures are drawn off screen: no display is needed or used.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(ForwardQtMessage);
  int toolkit_argc = 1;
  QGuiApplication toolkit(toolkit_argc, argv);
  const quorel::PictureFormat picture = *format == Format::kPng   ? quorel::PictureFormat::kPng
                                        : *format == Format::kSvg ? quorel::PictureFormat::kSvg
                                                                  : quorel::PictureFormat::kPdf;
  return ExitAfterWriting(WritePicture(options, *shown, picture));
}
