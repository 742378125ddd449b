// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/letter_text.h"

namespace quorel {

Expected<Text> LoadLetterText() {
  // A bare relative path, so the file is looked up in the current working directory.
  return LoadLetterText(std::filesystem::path(kDataFileName));
}

Expected<Text> LoadLetterText(const std::filesystem::path& file) {
  // Blanks fill the positions past the file's letters.
  return LoadText(file, TEXT_LENGTH);
}

Expected<Text> LetterTextFromBytes(std::string_view bytes) {
  return TextFromBytes(bytes, TEXT_LENGTH);
}

}  // namespace quorel
