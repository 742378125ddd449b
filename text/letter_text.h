// SPDX-License-Identifier: GPL-3.0-or-later
// The window's text: the data file Quorel.DSF read into TEXT_LENGTH positions afresh at every
// search, blanks after the file's letters, a longer file refused. Every other program reads a
// text of its own length (text/text.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "support/expected.h"
#include "text/text.h"

namespace quorel {

// The number of positions of the window's text.
inline constexpr std::int32_t TEXT_LENGTH = 304805;
// The data file, looked up by its bare name in the current working directory.
inline constexpr char kDataFileName[] = "Quorel.DSF";

// Reads the data file `Quorel.DSF` from the current working directory into TEXT_LENGTH
// positions. A failure is one sentence that names the file, its folder and the cause.
Expected<Text> LoadLetterText();
// Reads the data file at `file` into TEXT_LENGTH positions. Never reads more than TEXT_LENGTH + 1
// bytes, and refuses what is not a regular file (a folder, a named pipe, a device) without
// opening it.
Expected<Text> LoadLetterText(const std::filesystem::path& file);

// Turns the bytes of a data file into the window's text; fails on more than TEXT_LENGTH bytes or
// a byte from 0xA0 to 0xFF, with the cause alone ("holds ..."), without the file.
Expected<Text> LetterTextFromBytes(std::string_view bytes);

}  // namespace quorel
