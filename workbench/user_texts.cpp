// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/user_texts.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "support/sha256.h"
#include "text/searched_text.h"

namespace quorel {
namespace {

namespace fs = std::filesystem;

bool IsAbsolutePath(const char* value) {
  // Null, empty and relative values all count as not set.
  return value != nullptr && value[0] != '\0' && fs::path(value).is_absolute();
}

bool IsHidden(const fs::path& file) {
  return file.filename().string().starts_with('.');
}

bool HasDataFile(const fs::path& index_file) {
  std::error_code ignored;
  // symlink_status tests the link itself, so a data file that is a dangling link still counts as
  // present. The index's ".verses" is swapped for ".DSF".
  return fs::exists(
      fs::symlink_status(fs::path(index_file).replace_extension(kUserTextExtension), ignored));
}

// A verse index in the folder whose data file is not there.
UserText OrphanIndex(const fs::path& index_file) {
  UserText text;
  text.data_file = fs::path(index_file).replace_extension(kUserTextExtension);
  text.name = index_file.stem().string();
  text.problem = "The verse index " + index_file.filename().string() +
                 " is there, but its data file " + text.data_file.filename().string() + " is not.";
  return text;
}

}  // namespace

Expected<fs::path> UserTextsFolderFor(const char* xdg_data_home, const char* home) {
  // XDG_DATA_HOME="/d" gives /d/quorel/texts. With it unset or relative and HOME="/home/u", the
  // result is /home/u/.local/share/quorel/texts.
  if (IsAbsolutePath(xdg_data_home)) {
    return fs::path(xdg_data_home) / "quorel" / "texts";
  }
  if (IsAbsolutePath(home)) {
    return fs::path(home) / ".local" / "share" / "quorel" / "texts";
  }
  return Unexpected(std::string(
      "There is no folder for your texts: neither XDG_DATA_HOME nor HOME names a folder."));
}

Expected<fs::path> UserTextsFolder() {
  Expected<fs::path> folder = UserTextsFolderFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (!folder) {
    return folder;
  }
  std::error_code error;
  // An existing folder is no error. is_directory catches a path that is taken by something other
  // than a folder.
  fs::create_directories(*folder, error);
  if (error || !fs::is_directory(*folder, error)) {
    return Unexpected("The folder for your texts, " + folder->string() + ", could not be made: " +
                      (error ? error.message() : "it is no folder") + ".");
  }
  return folder;
}

UserText DescribeUserText(const fs::path& data_file) {
  UserText text;
  text.data_file = data_file;
  text.name = data_file.stem().string();
  // Loaded as the workbench loads the text it searches, so the list says what opening it would.
  const Expected<SearchedText> loaded =
      LoadSearchedText(data_file, "", {TextLength::kAny, EmptyText::kRefused});
  // A text that fails to load has no letter count. A refused verse index, below, still keeps the
  // letters found.
  if (!loaded) {
    text.problem = loaded.error();
    return text;
  }
  text.letters = loaded->text.FileLength();
  if (!loaded->text.VersesRefused().empty()) {
    text.problem = loaded->text.VersesRefused();
    return text;
  }
  if (const VerseIndex* verses = loaded->Verses()) {
    text.verses = static_cast<std::int64_t>(verses->Verses().size());
  }
  // The digest is taken last, so it is reported only for a text with no other problem.
  Expected<std::string> digest = FileSha256Hex(data_file);
  if (!digest) {
    text.problem = "Its digest could not be taken: " + digest.error() + ".";
    return text;
  }
  text.sha256 = std::move(*digest);
  return text;
}

std::vector<UserText> ListUserTexts(const fs::path& folder) {
  std::vector<UserText> texts;
  std::error_code error;
  // The loop stops at the first error and keeps the texts read so far. An unreadable folder yields
  // none.
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    const fs::path& file = entry->path();
    if (IsHidden(file)) {
      continue;
    }
    // The extension test is case-sensitive, so a file ending ".dsf" is not listed.
    if (file.extension() == kUserTextExtension) {
      texts.push_back(DescribeUserText(file));
    } else if (file.extension() == ".verses" && !HasDataFile(file)) {
      texts.push_back(OrphanIndex(file));
    }
  }
  // Names are compared by their bytes. An orphan index shares no name with a data file, because it
  // is listed only when its data file is absent.
  std::sort(texts.begin(), texts.end(),
            [](const UserText& a, const UserText& b) { return a.name < b.name; });
  return texts;
}

}  // namespace quorel
