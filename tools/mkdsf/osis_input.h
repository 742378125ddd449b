// SPDX-License-Identifier: GPL-3.0-or-later
// The OSIS inputs of quorel-mkdsf, read whole: a file as it is, a folder's books in the canon's
// order.
#pragma once

#include <string>
#include <vector>

#include "osis_reader.h"
#include "support/expected.h"

namespace quorel::mkdsf {

struct OsisText {
  std::string letters;  // data-file bytes
  std::vector<Verse> verses;
  std::vector<BookCount> books;
};

// Reads every OSIS file of `inputs`. A failure is one sentence: no book file among the inputs
// (named as `shown_input`), a file that cannot be read or is not well-formed, or no letters.
Expected<OsisText> ReadOsisInputs(const std::vector<std::string>& inputs,
                                  const std::string& shown_input, const OsisOptions& options);

}  // namespace quorel::mkdsf
