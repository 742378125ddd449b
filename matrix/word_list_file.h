// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a word list file (one word a line, UTF-8, as `aspell expand` writes them) for the
// dictionary words of a matrix.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/expected.h"

namespace quorel {

// The words of the word list `file` (see PrepareWordList), or why it cannot be read, in one
// sentence: not a readable file, too large to be a word list, or no word of `min_letters` or
// more Hebrew letters in it.
Expected<std::vector<std::u16string>> ReadWordList(const std::filesystem::path& file,
                                                   std::int32_t min_letters);

}  // namespace quorel
