// SPDX-License-Identifier: GPL-3.0-or-later
// What a matrix window reads once (the letter text and its verse index) and the matrices it builds
// from it, off the window's thread.
#pragma once

#include <QString>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "matrix/matrix.h"
#include "matrix/matrix_text.h"
#include "support/expected.h"
#include "text/text.h"

namespace quorel {

struct MatrixData {
  Text letters;                      // with its verse index, letters.Verses(), where it has one
  std::unique_ptr<MatrixText> text;  // reads `letters`
};

// Reads `data_file` and, where one lies beside it, its verse index (text/searched_text.h); a
// faulty index costs the verse names on hover, nothing else.
Expected<std::shared_ptr<const MatrixData>, QString> LoadMatrixData(
    const std::filesystem::path& data_file);

// A word list chosen to mark its words in the matrix.
struct WordList {
  std::filesystem::path file;
  std::vector<std::u16string> words;
};

// A built matrix and, when a word list was marked, what the legend says of its words.
struct BuiltMatrix {
  Matrix matrix;
  std::string dictionary_lines;    // empty without a word list
  std::string dictionary_summary;  // their first line, for the picture's notes; empty without
};

// A matrix for the window to build, with what it has read already.
struct MatrixJob {
  MatrixRequest request;
  std::filesystem::path data_file;
  std::shared_ptr<const MatrixData> data;  // null: read data_file
  std::filesystem::path list_file;         // the word list to mark, or empty
  std::shared_ptr<const WordList> list;    // null: read list_file
};

// What the job gives back: the data and the word list as read, for the next job to keep, and the
// matrix or why there is none (the data file unread, or the find's word not spelled out at it).
struct MatrixJobResult {
  std::shared_ptr<const MatrixData> data;
  std::shared_ptr<const WordList> list;
  QString list_failure;  // why the word list could not be read; the matrix then marks none
  Expected<std::shared_ptr<const BuiltMatrix>, QString> built = Unexpected(QString());
};

// Builds the matrix of `job`, reading what it has not read yet.
MatrixJobResult RunMatrixJob(MatrixJob job);

// What the window says of the cell at `row` and `column` (0-based) of `matrix`: "Row R, column
// C: " and "outside the text", or the cell's position and letter, where `data` has a verse index
// its verse, and the words whose marks it bears ("marked: תורה (the find), סיני").
QString CellDescription(const Matrix& matrix, std::int32_t row, std::int32_t column,
                        const MatrixData* data);

}  // namespace quorel
