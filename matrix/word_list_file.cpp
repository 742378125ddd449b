// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix/word_list_file.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "matrix/dictionary_words.h"
#include "support/input_files.h"
#include "text/utf.h"

namespace quorel {
namespace {

// A word list larger than this is surely not one.
constexpr std::uintmax_t kMaxWordListBytes = std::uintmax_t{1} << 30;

}  // namespace

// The checks run in this order: a regular file, its size, reading, UTF-8, then at least one
// prepared word. The first that fails gives the sentence returned.
Expected<std::vector<std::u16string>> ReadWordList(const std::filesystem::path& file,
                                                   std::int32_t min_letters) {
  const std::string name = file.string();
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (error || !std::filesystem::is_regular_file(status)) {
    return Unexpected("the word list " + name + " is not a readable file" +
                      (error ? ": " + error.message() : std::string()));
  }
  // The limit is 2^30 bytes (1 GiB). When the size cannot be read, file_size returns the largest
  // uintmax_t value, so that case fails here too.
  if (std::filesystem::file_size(file, error) > kMaxWordListBytes || error) {
    return Unexpected("the word list " + name + " is larger than 1 GiB");
  }
  NoteInputFile(file);
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Reaching the end of the file sets eof, which is expected; only a failure without eof counts as
  // a read error.
  if (!in.good() && !in.eof()) {
    return Unexpected("could not read the word list " + name);
  }
  // A list in another encoding (Windows-1255, ISO 8859-8) would otherwise give no words at all.
  if (const std::optional<NotUtf8> fault = FindNotUtf8(bytes)) {
    return Unexpected("could not read the word list " + name + ": " + NotUtf8Sentence(*fault));
  }
  // A file that parses but leaves no word of min_letters or more letters is an error, not an empty
  // list.
  std::vector<std::u16string> words = PrepareWordList(bytes, min_letters);
  if (words.empty()) {
    return Unexpected("the word list " + name + " holds no word of " + std::to_string(min_letters) +
                      " or more Hebrew letters");
  }
  return words;
}

}  // namespace quorel
