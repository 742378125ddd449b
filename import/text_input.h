// SPDX-License-Identifier: GPL-3.0-or-later
// The text file quorel-mkdsf converts, read into a TextConverter: a file, or standard input for
// "-", read in pieces up to a bound, with a sentence for every way reading or decoding it fails.
#pragma once

#include <filesystem>
#include <string>

#include "conversion.h"
#include "import_progress.h"
#include "support/expected.h"

namespace quorel::mkdsf {

// The input as messages name it: "standard input" for "-".
std::string InputName(const std::string& input);

// Refuses `output` when it is the file `input` ("-": standard input) itself, by whatever name.
// What else may be written is the OutputFile's to say.
Expected<void> CheckOutputIsNotInput(const std::string& input, const std::filesystem::path& output);

// Reads all of `input` into `converter`. A failure is one sentence: the input cannot be read,
// is far larger than any text, or is not UTF-8 (with a hint at what it most likely is).
// With `progress`, it learns the size of a regular file and every piece read, and the reading
// fails with ImportStoppedSentence() once it asks to stop.
Expected<void> ConvertInput(const std::string& input, TextConverter& converter,
                            ImportProgress* progress = nullptr);

}  // namespace quorel::mkdsf
