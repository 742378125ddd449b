// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

#include "support/input_files.h"
#include "text/code_page.h"
#include "text/data_file_bytes.h"

namespace quorel {
namespace {

// Bytes read at a time from a data file of unknown length.
constexpr std::size_t kReadChunk = std::size_t{1} << 20;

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

// The causes of refusing a text of more bytes than it may have: any text, or one of `positions`.
std::string MoreThanATextHolds() {
  return "holds more than " + std::to_string(kLongestText) +
         " bytes, more than a text can have letters";
}
std::string MoreThanTheTextHolds(std::int64_t positions) {
  return "holds more than " + std::to_string(positions) + " bytes, more than the text has letters";
}

// Fails, with the cause, when the regular file `file` is larger than its text may be: refused by
// its size, without a byte of it read.
Expected<void> CheckSize(const std::filesystem::path& file, std::optional<std::int64_t> positions) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) {
    return {};  // the read finds out why
  }
  if (!positions && size > static_cast<std::uintmax_t>(kLongestText)) {
    return Unexpected(MoreThanATextHolds());
  }
  if (positions && size > static_cast<std::uintmax_t>(*positions)) {
    return Unexpected(MoreThanTheTextHolds(*positions));
  }
  return {};
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Reads at most `most` bytes of `file`: enough to tell that a file that grew after it was looked
// at is longer than a text may be.
Expected<std::string> ReadBytes(const std::filesystem::path& file, std::int64_t most,
                                std::optional<std::int64_t> positions) {
  if (const Expected<void> openable = CheckOpenable(file); !openable) {
    return LoadFailure(file, openable.error());
  }
  if (const Expected<void> size = CheckSize(file, positions); !size) {
    return LoadFailure(file, size.error());
  }
  NoteInputFile(file);
  errno = 0;
  std::unique_ptr<std::FILE, FileCloser> stream(std::fopen(file.c_str(), "rb"));
  if (!stream) {
    return LoadFailure(file, "could not be opened (" + SystemMessage(errno) + ")");
  }
  std::string bytes;
  const auto limit = static_cast<std::size_t>(most);
  std::error_code size_error;
  const std::uintmax_t size = std::filesystem::file_size(file, size_error);
  if (!size_error) {
    bytes.reserve(static_cast<std::size_t>(std::min<std::uintmax_t>(size, limit)));
  }
  while (bytes.size() < limit) {
    const std::size_t had = bytes.size();
    bytes.resize(std::min(limit, had + kReadChunk));
    const std::size_t count = std::fread(bytes.data() + had, 1, bytes.size() - had, stream.get());
    bytes.resize(had + count);
    if (std::ferror(stream.get()) != 0) {
      return LoadFailure(file, "could not be read (" + SystemMessage(errno) + ")");
    }
    if (std::feof(stream.get()) != 0) {
      break;
    }
  }
  return bytes;
}

Expected<Text> LoadTextOf(const std::filesystem::path& file, std::int64_t most_bytes,
                          std::optional<std::int64_t> positions) {
  const Expected<std::string> bytes = ReadBytes(file, most_bytes, positions);
  if (!bytes) {
    return Unexpected(bytes.error());
  }
  Expected<Text> text = positions ? TextFromBytes(*bytes, *positions) : TextFromBytes(*bytes);
  if (!text) {
    return LoadFailure(file, text.error());
  }
  return text;
}

}  // namespace

Text::Text(std::int64_t positions)
    : padded_(static_cast<std::size_t>(positions + 2 * kPadding), kBlank), length_(positions) {}

void Text::SetFromByte(std::int64_t p, unsigned char byte) {
  padded_[static_cast<std::size_t>(p + kPadding - 1)] = CharacterForByte(byte);
  file_length_ = std::max(file_length_, p);
}

void Text::SetVerses(Expected<std::optional<VerseIndex>> verses) {
  verses_.reset();
  verses_refused_.clear();
  if (verses) {
    verses_ = std::move(*verses);
  } else {
    verses_refused_ = std::move(verses).error();
  }
}

char16_t CharacterForByte(unsigned char byte) {
  return Windows1255ToUnicode(static_cast<std::uint8_t>(byte + kByteRuleOffset));
}

Expected<Text> TextFromBytes(std::string_view bytes) {
  if (bytes.size() > static_cast<std::size_t>(kLongestText)) {
    return Unexpected(MoreThanATextHolds());
  }
  return TextFromBytes(bytes, static_cast<std::int64_t>(bytes.size()));
}

Expected<Text> TextFromBytes(std::string_view bytes, std::int64_t positions) {
  if (bytes.size() > static_cast<std::size_t>(positions)) {
    return Unexpected(MoreThanTheTextHolds(positions));
  }
  Text text(positions);
  std::int64_t position = 0;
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

Expected<void> CheckDataFileIfThere(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::status(file, error))) {
    return {};
  }
  if (const Expected<void> openable = CheckOpenable(file); !openable) {
    return openable;
  }
  return CheckSize(file, std::nullopt);
}

Expected<Text> LoadText(const std::filesystem::path& file) {
  return LoadTextOf(file, kLongestText + 1, std::nullopt);
}

Expected<Text> LoadTextWithLetters(const std::filesystem::path& file) {
  Expected<Text> text = LoadText(file);
  if (text && text->Length() == 0) {
    return LoadFailure(file, "holds no letters");
  }
  return text;
}

Expected<Text> LoadText(const std::filesystem::path& file, std::int64_t positions) {
  return LoadTextOf(file, positions + 1, positions);
}

}  // namespace quorel
