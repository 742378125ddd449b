// SPDX-License-Identifier: GPL-3.0-or-later
// A text file (UTF-8 Hebrew, or the Michigan-Claremont transliteration) turned into what
// quorel-mkdsf writes: the letters of a data file, its verse index, and the notes to show
// before writing them.
#pragma once

#include <string>
#include <vector>

#include "conversion.h"
#include "import_progress.h"
#include "support/expected.h"

namespace quorel::mkdsf {

struct ConvertedTextFile {
  std::string letters;  // data-file bytes, at most TEXT_LENGTH letters
  std::string index;    // the verse index file; empty when the text gives no verses
  // Warnings about the letter count and the references, each a line for after the program's
  // name.
  std::vector<std::string> notes;
  // Why a text whose lines give references has no verse index, or empty (also among the notes).
  std::string verse_note;
};

// Converts all of `input` ("-": standard input). A text with more letters than a data file
// holds is cut to its first TEXT_LENGTH with `truncate`, and refused without. A failure is one
// sentence: the input cannot be read or decoded, has no letters, or is too long. With
// `progress`, the reading is watched and may be stopped (ConvertInput).
Expected<ConvertedTextFile> ConvertTextFile(const std::string& input,
                                            const ConversionOptions& options, bool truncate,
                                            ImportProgress* progress = nullptr);

}  // namespace quorel::mkdsf
