// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/text_import_request.h"

#include <fstream>
#include <system_error>

namespace quorel {
namespace {

namespace fs = std::filesystem;

// Enough of a file to tell its form.
constexpr std::size_t kBytesLookedAt = 1 << 16;

// A file that cannot be opened or read yields no bytes (gcount is 0), which GuessTextForm then
// takes as Michigan-Claremont. At most 64 KiB are read.
std::string FirstBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes(kBytesLookedAt, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

// Whether `bytes` hold a Hebrew letter (U+05D0..U+05EA) in UTF-8.
bool HoldsHebrewLetters(const std::string& bytes) {
  // In UTF-8, U+05D0..U+05EA are the byte pairs D7 90..D7 AA. Every adjacent pair is tried, not
  // only pairs at character starts, so a character cut at the 64 KiB end does no harm.
  for (std::size_t at = 0; at + 1 < bytes.size(); ++at) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    const auto next = static_cast<unsigned char>(bytes[at + 1]);
    if (lead == 0xD7 && next >= 0x90 && next <= 0xAA) {
      return true;
    }
  }
  return false;
}

// Whether `bytes` start, after a byte order mark and white space, with an XML tag.
bool StartsWithTag(const std::string& bytes) {
  // A byte order mark is skipped only at the very start, before any white space.
  std::size_t at = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  at = bytes.find_first_not_of(" \t\r\n", at);
  return at != std::string::npos && bytes[at] == '<';
}

}  // namespace

// The error_code overload makes a missing or unreadable folder give false instead of throwing.
bool LeningradCodexInstalled(const fs::path& folder) {
  std::error_code ignored;
  return fs::is_regular_file(folder / "Gen.xml", ignored);
}

ImportRequest TanakhRequest(const fs::path& folder) {
  // An empty book list asks for every book.
  return {ImportSource::kOsis, {folder.string()}, "", false, "Tanakh"};
}

ImportRequest TorahRequest(const fs::path& folder) {
  return {ImportSource::kOsis, {folder.string()}, "Genesis-Deuteronomy", false, "Torah"};
}

ImportRequest DemoRequest() {
  return {ImportSource::kDemo, {}, "", false, "Demo (random letters)"};
}

ImportRequest FilesRequest(const std::vector<std::string>& files, ImportSource source) {
  ImportRequest request{source, files, "", false, ""};
  if (!files.empty()) {
    // lexically_normal keeps a trailing separator, so a folder given as "/texts/Psalms/" has no
    // filename and is named by its parent path: "Psalms". A file "/texts/gen.txt" gives "gen".
    const fs::path first = fs::path(files.front()).lexically_normal();
    request.name = (first.has_filename() ? first : first.parent_path()).stem().string();
  }
  return request;
}

ImportSource GuessTextForm(const fs::path& file) {
  const std::string extension = file.extension().string();
  // The extension test is case-sensitive: "Gen.XML" is judged by its first bytes instead.
  if (extension == ".xml" || extension == ".osis") {
    return ImportSource::kOsis;
  }
  const std::string bytes = FirstBytes(file);
  if (StartsWithTag(bytes)) {
    return ImportSource::kOsis;
  }
  return HoldsHebrewLetters(bytes) ? ImportSource::kHebrewText : ImportSource::kMichiganClaremont;
}

}  // namespace quorel
