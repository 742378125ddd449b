// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/letter_text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

#include "text/code_page.h"
#include "text/data_file_bytes.h"

namespace quorel {
namespace {

std::string HexByte(unsigned char byte) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string("0x") + kDigits[byte >> 4] + kDigits[byte & 0xF];
}

std::string FolderOf(const std::filesystem::path& file) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(file, error);
  if (error) {
    absolute = file;
  }
  std::string folder = absolute.lexically_normal().parent_path().string();
  return folder.empty() ? "." : folder;
}

// One sentence: what failed, with the file and the folder it was looked for in.
Unexpected<std::string> LoadFailure(const std::filesystem::path& file, const std::string& cause) {
  return Unexpected("The letter text could not be loaded: " + file.filename().string() +
                    " in the folder " + FolderOf(file) + " " + cause + ".");
}

std::string SystemMessage(int error_number) {
  return std::generic_category().message(error_number);
}

// Fails, with the cause, when `file` is not something the load should open at all.
Expected<void> CheckOpenable(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (status.type() == std::filesystem::file_type::not_found) {
    return Unexpected("was not found");
  }
  if (error) {
    return Unexpected("could not be looked at (" + error.message() + ")");
  }
  if (status.type() == std::filesystem::file_type::directory) {
    return Unexpected("is a folder, not a file");
  }
  // A named pipe or a device could hold the window for ever or never end: refuse it unopened.
  switch (status.type()) {
    case std::filesystem::file_type::regular:
      break;
    case std::filesystem::file_type::fifo:
      return Unexpected("is a named pipe, not a regular file");
    case std::filesystem::file_type::character:
    case std::filesystem::file_type::block:
      return Unexpected("is a device, not a regular file");
    default:
      return Unexpected("is not a regular file");
  }
  return {};
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

LetterText::LetterText() : padded_(static_cast<std::size_t>(TEXT_LENGTH + 2 * kPadding), kBlank) {}

void LetterText::SetFromByte(std::int32_t p, unsigned char byte) {
  padded_[static_cast<std::size_t>(p + kPadding - 1)] = CharacterForByte(byte);
  file_length_ = std::max(file_length_, p);
}

char16_t CharacterForByte(unsigned char byte) {
  return Windows1255ToUnicode(static_cast<std::uint8_t>(byte + kByteRuleOffset));
}

Expected<LetterText> LetterTextFromBytes(std::string_view bytes) {
  if (bytes.size() > static_cast<std::size_t>(TEXT_LENGTH)) {
    return Unexpected("holds more than " + std::to_string(TEXT_LENGTH) +
                      " bytes, more than the text has letters");
  }
  LetterText text;
  std::int32_t position = 0;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    ++position;
    if (byte >= kFirstByteWithoutCharacter) {
      return Unexpected("holds the byte " + HexByte(byte) + " at position " +
                        std::to_string(position) + ", which stands for no letter");
    }
    text.SetFromByte(position, byte);
  }
  return text;
}

Expected<LetterText> LoadLetterText() {
  return LoadLetterText(std::filesystem::path(kDataFileName));
}

Expected<LetterText> LoadLetterText(const std::filesystem::path& file) {
  if (const Expected<void> openable = CheckOpenable(file); !openable) {
    return LoadFailure(file, openable.error());
  }
  errno = 0;
  std::unique_ptr<std::FILE, FileCloser> stream(std::fopen(file.c_str(), "rb"));
  if (!stream) {
    return LoadFailure(file, "could not be opened (" + SystemMessage(errno) + ")");
  }
  // One byte more than the text can hold is enough to tell that the file is too long.
  std::string bytes(static_cast<std::size_t>(TEXT_LENGTH) + 1, '\0');
  const std::size_t count = std::fread(bytes.data(), 1, bytes.size(), stream.get());
  if (std::ferror(stream.get()) != 0) {
    return LoadFailure(file, "could not be read (" + SystemMessage(errno) + ")");
  }
  stream.reset();
  bytes.resize(count);

  Expected<LetterText> text = LetterTextFromBytes(bytes);
  if (!text) {
    return LoadFailure(file, text.error());
  }
  return text;
}

}  // namespace quorel
