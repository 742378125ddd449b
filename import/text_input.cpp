// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "text/data_file_bytes.h"
#include "text/utf.h"

namespace quorel::mkdsf {
namespace {

// Far more than any pointed text of the Hebrew Bible takes (about 10 MiB); a larger input is no
// such text (or never ends, like /dev/zero).
constexpr std::size_t kLargestInput = std::size_t{256} << 20;

// Whether the first bytes of the input are all letters of a data file.
bool LooksLikeADataFile(std::string_view first_bytes) {
  return !first_bytes.empty() && std::all_of(first_bytes.begin(), first_bytes.end(), [](char byte) {
    return IsLetterByte(static_cast<unsigned char>(byte));
  });
}

std::string ReadFailure(const std::string& input, int error) {
  const std::string cause = error == EBADF    ? "it is closed"
                            : error == EISDIR ? "it is a folder"
                                              : std::strerror(error);
  return "Could not read " + InputName(input) + ": " + cause;
}

// The input, opened for reading: standard input for "-".
int OpenInput(const std::string& input) {
  if (input == "-") {
    return STDIN_FILENO;
  }
  return open(input.c_str(), O_RDONLY | O_CLOEXEC);
}

// What a text that is not UTF-8 most likely is, and what to do with it.
std::string NotUtf8Hint(Utf8Fault fault, bool looks_like_data_file) {
  if (looks_like_data_file) {
    return " (it looks like a data file already: use it as it is)";
  }
  if (fault == Utf8Fault::kStrayByte || fault == Utf8Fault::kCutShort) {
    return " (a text in another encoding, such as Windows-1255, must first be converted to "
           "UTF-8, for example with: iconv -f WINDOWS-1255 -t UTF-8)";
  }
  return "";
}

Unexpected<std::string> TooLarge(const std::string& input) {
  return Unexpected(InputName(input) + " is larger than " + std::to_string(kLargestInput >> 20) +
                    " MiB, far more than the whole Hebrew Bible takes, points and all; "
                    "nothing written");
}

// The size of the regular file on `descriptor`; none for a pipe, a device or a terminal.
std::optional<std::uintmax_t> RegularFileSize(int descriptor) {
  struct stat opened {};
  if (fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    return std::nullopt;
  }
  return static_cast<std::uintmax_t>(opened.st_size);
}

// Reads all of the input from `descriptor` into `converter`.
Expected<void> ConvertFrom(int descriptor, const std::string& input, TextConverter& converter,
                           ImportProgress* progress) {
  // A regular file too large to read is refused by its size, not read up to the limit first.
  const std::optional<std::uintmax_t> size = RegularFileSize(descriptor);
  if (size && *size > kLargestInput) {
    return TooLarge(input);
  }
  if (progress != nullptr) {
    progress->SetTotal(size.value_or(0));
  }
  std::vector<char> buffer(std::size_t{1} << 16);
  std::size_t total = 0;
  bool looks_like_data_file = false;
  Expected<void, NotUtf8> converted;
  while (converted) {
    const ssize_t got = read(descriptor, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      return Unexpected(ReadFailure(input, errno));
    }
    if (got == 0) {
      break;
    }
    if (progress != nullptr && !progress->Read(static_cast<std::uint64_t>(got))) {
      return Unexpected(ImportStoppedSentence());
    }
    const std::string_view piece(buffer.data(), static_cast<std::size_t>(got));
    if (total == 0) {
      looks_like_data_file = LooksLikeADataFile(piece);
    }
    total += piece.size();
    if (total > kLargestInput) {
      return TooLarge(input);
    }
    converted = converter.Feed(piece);
  }
  if (converted) {
    converted = converter.Finish();
  }
  if (!converted) {
    return Unexpected("Could not convert " + InputName(input) + ": " +
                      NotUtf8Sentence(converted.error()) +
                      NotUtf8Hint(converted.error().fault, looks_like_data_file));
  }
  return {};
}

}  // namespace

std::string InputName(const std::string& input) {
  return input == "-" ? "standard input" : input;
}

Expected<void> CheckOutputIsNotInput(const std::string& input,
                                     const std::filesystem::path& output) {
  struct stat target {};
  if (lstat(output.c_str(), &target) != 0 || !S_ISREG(target.st_mode)) {
    return {};
  }
  struct stat source {};
  const bool source_known =
      input == "-" ? fstat(STDIN_FILENO, &source) == 0 : stat(input.c_str(), &source) == 0;
  if (source_known && source.st_dev == target.st_dev && source.st_ino == target.st_ino) {
    return Unexpected(InputName(input) + " and " + output.string() +
                      " are the same file; nothing written (write the data file elsewhere)");
  }
  return {};
}

Expected<void> ConvertInput(const std::string& input, TextConverter& converter,
                            ImportProgress* progress) {
  std::error_code error;
  if (input != "-" && std::filesystem::is_directory(input, error)) {
    return Unexpected("Could not read " + input + ": it is a folder");
  }
  const int descriptor = OpenInput(input);
  if (descriptor < 0) {
    return Unexpected(ReadFailure(input, errno));
  }
  Expected<void> converted = ConvertFrom(descriptor, input, converter, progress);
  if (descriptor != STDIN_FILENO) {
    close(descriptor);
  }
  return converted;
}

}  // namespace quorel::mkdsf
