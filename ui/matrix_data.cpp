// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/matrix_data.h"

#include <QStringList>

#include "matrix/dictionary_words.h"
#include "matrix/find_check.h"
#include "matrix/matrix_plain_text.h"
#include "matrix/word_list_file.h"
#include "text/searched_text.h"
#include "text/utf.h"

namespace quorel {

Expected<std::shared_ptr<const MatrixData>, QString> LoadMatrixData(
    const std::filesystem::path& data_file) {
  // A load error is converted to a QString so every failure of the window's jobs has one type.
  Expected<SearchedText> loaded = LoadSearchedText(data_file, "");
  if (!loaded) {
    return Unexpected(QString::fromStdString(loaded.error()));
  }
  auto data = std::make_shared<MatrixData>();
  data->letters = std::move(loaded->text);
  data->text = std::make_unique<MatrixText>(data->letters.FileLetters());
  return std::shared_ptr<const MatrixData>(std::move(data));
}

namespace {

// The matrix `request` asks for, with the list's words marked when `list` is given, or why there
// is none: its find does not fit the text, or its word is not spelled out there, in `file`.
Expected<std::shared_ptr<const BuiltMatrix>, QString> BuildWindowMatrix(
    const MatrixData& data, const MatrixRequest& request, const WordList* list,
    const std::filesystem::path& file) {
  // A refused find is reported with the data file appended, for example "<sentence>, in
  // /path/text.txt."
  if (const std::optional<FindRefusal> refused =
          CheckFind(*data.text, request, Utf16ToUtf8(request.word), "the text")) {
    return Unexpected(
        QStringLiteral("%1, in %2.")
            .arg(QString::fromStdString(refused->sentence), QString::fromStdString(file.string())));
  }
  auto built = std::make_shared<BuiltMatrix>();
  // Without a word list the plain matrix is built. With one, the list's words are marked and the
  // dictionary lines and summary are filled as well.
  if (list == nullptr) {
    built->matrix = BuildMatrix(*data.text, request);
  } else {
    DictionaryMatrix marked = BuildDictionaryMatrix(*data.text, request, list->words);
    built->matrix = std::move(marked.matrix);
    built->dictionary_lines = DictionaryPlainText(marked.found, marked.list_expected);
    built->dictionary_summary = DictionarySummary(marked.found, marked.list_expected);
  }
  return std::shared_ptr<const BuiltMatrix>(std::move(built));
}

}  // namespace

MatrixJobResult RunMatrixJob(MatrixJob job) {
  // Data and list are moved into the result first so they return to the caller for reuse even when
  // a later step fails. `built` starts as an error with an empty message.
  MatrixJobResult result{std::move(job.data), std::move(job.list), {}, Unexpected(QString())};
  if (!result.data) {
    Expected<std::shared_ptr<const MatrixData>, QString> loaded = LoadMatrixData(job.data_file);
    if (!loaded) {
      result.built = Unexpected(std::move(loaded).error());
      return result;
    }
    result.data = std::move(*loaded);
  }
  // The list is read only when the job holds none and names a file. A failed read goes to
  // `list_failure` and the matrix is still built, unmarked.
  if (!result.list && !job.list_file.empty()) {
    if (Expected<std::vector<std::u16string>> words =
            ReadWordList(job.list_file, kDefaultDictionaryLetters)) {
      result.list = std::make_shared<const WordList>(WordList{job.list_file, std::move(*words)});
    } else {
      result.list_failure = QString::fromStdString(words.error());
    }
  }
  result.built = BuildWindowMatrix(*result.data, job.request, result.list.get(), job.data_file);
  return result;
}

QString CellDescription(const Matrix& matrix, std::int32_t row, std::int32_t column,
                        const MatrixData* data) {
  const MatrixCell& at = matrix.At(row, column);
  // Rows are shown 1-based and columns are offset by `first_column`, so `first_column` 3 and
  // column 0 read as "column 4".
  QString text =
      QStringLiteral("Row %1, column %2: ").arg(row + 1).arg(matrix.first_column + column + 1);
  // Position 0 marks a cell that lies outside the text.
  if (at.position == 0) {
    text += QStringLiteral("outside the text");
  } else {
    text += QStringLiteral("position %1, letter %2").arg(at.position).arg(QChar(at.letter));
    // A verse reference is added only when data is given, it has a verse index, and that index has
    // a verse covering the position.
    if (const VerseIndex* verses = data ? data->letters.Verses() : nullptr) {
      if (const Verse* verse = verses->VerseAt(at.position)) {
        text += QStringLiteral(", ") + QString::fromStdString(VerseReference(*verse));
      }
    }
    QStringList marked;
    // `marks` is a bit mask with bit k for `matrix.words[k]`, so only the first 32 words can show.
    // For example, marks 0b101 names word 0 (the find) and word 2.
    for (std::size_t k = 0; k < matrix.words.size() && k < 32; ++k) {
      if ((at.marks >> k & 1u) != 0) {
        marked << QString::fromStdString(WordAsWritten(matrix.words[k].word)) +
                      (k == 0 ? QStringLiteral(" (the find)") : QString());
      }
    }
    if (!marked.isEmpty()) {
      text += QStringLiteral("; marked: ") + marked.join(QStringLiteral(", "));
    }
  }
  return text;
}

}  // namespace quorel
