// SPDX-License-Identifier: GPL-3.0-or-later
// The OSIS inputs of quorel-mkdsf, read whole: a file as it is, a folder's books in the canon's
// order.
#pragma once

#include <string>
#include <vector>

#include "import_progress.h"
#include "osis_reader.h"
#include "support/expected.h"

namespace quorel::mkdsf {

struct OsisText {
  std::string letters;  // data-file bytes
  std::vector<Verse> verses;
  std::vector<BookCount> books;
};

// The files that `inputs` name: a file as it is, a folder's book files (Gen.xml ... 2Chr.xml) in
// the canon's order. Each is noted as an input of the run, so that no output replaces it.
std::vector<std::string> OsisFiles(const std::vector<std::string>& inputs);

// Reads every OSIS file of `inputs`. A failure is one sentence: no book file among the inputs
// (named as `shown_input`), a file that cannot be read, is not well-formed or names a verse
// wrongly (OsisReader), a book asked for that gave no letters, or no letters. With `progress`,
// it learns the files' size and every piece read, and may stop the reading (OsisReader).
Expected<OsisText> ReadOsisInputs(const std::vector<std::string>& inputs,
                                  const std::string& shown_input, const OsisOptions& options,
                                  ImportProgress* progress = nullptr);

// The OSIS inputs as quorel-mkdsf writes them: the letters ReadOsisInputs gives, cut by
// FitLongText, with its note, and the verse index of the verses among them.
struct ConvertedOsis {
  std::string letters;  // data-file bytes
  std::string index;    // the verse index file; empty when no verse was kept
  std::string note;     // on a text longer than the window reads; a line for after the program's
                        // name, or empty
  std::vector<BookCount> books;
};
Expected<ConvertedOsis> ConvertOsisInputs(const std::vector<std::string>& inputs,
                                          const std::string& shown_input,
                                          const OsisOptions& options, bool truncate,
                                          ImportProgress* progress = nullptr);

}  // namespace quorel::mkdsf
