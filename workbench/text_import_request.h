// SPDX-License-Identifier: GPL-3.0-or-later
// What the workbench can import, in the words of its requests: the Tanakh or the Torah from
// Debian's bibledit-data, the demo text, or files the user picks.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quorel {

// Where Debian's bibledit-data keeps the Westminster Leningrad Codex, one OSIS file a book.
inline constexpr char kBibleditLeningrad[] = "/usr/share/bibledit/sources/morphhb";

enum class ImportSource {
  kOsis,               // OSIS XML files of the Hebrew Bible, or folders of them
  kHebrewText,         // UTF-8 Hebrew, with or without points and accents
  kMichiganClaremont,  // the Michigan-Claremont transliteration
  kDemo,               // random letters with a few planted words: no real text
};

struct ImportRequest {
  ImportSource source = ImportSource::kDemo;
  std::vector<std::string> inputs;  // OSIS: files and folders; a text file: one file
  std::string books;                // OSIS: as --books takes them; empty: every book
  bool strip_references = false;    // a text file: each line starts with a verse reference
  std::string name;                 // the text's name among the user's texts
};

// Whether the Leningrad Codex of bibledit-data is in `folder` (its Genesis at least).
bool LeningradCodexInstalled(const std::filesystem::path& folder = kBibleditLeningrad);

ImportRequest TanakhRequest(const std::filesystem::path& folder = kBibleditLeningrad);
ImportRequest TorahRequest(const std::filesystem::path& folder = kBibleditLeningrad);
ImportRequest DemoRequest();
// The files the user picked, in the form `source`, named after the first of them.
ImportRequest FilesRequest(const std::vector<std::string>& files, ImportSource source);

// The form a file is most likely in, from its name and first bytes: XML is OSIS, a text with
// Hebrew letters is UTF-8 Hebrew, anything else the Michigan-Claremont transliteration.
ImportSource GuessTextForm(const std::filesystem::path& file);

}  // namespace quorel
