// SPDX-License-Identifier: GPL-3.0-or-later
// The user's texts: the data files the workbench imported, kept in the user's data folder
// ($XDG_DATA_HOME/quorel/texts/, else ~/.local/share/quorel/texts/), each with its verse index
// beside it, and listed with what tells them apart: letters, verses and digest.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/expected.h"

namespace quorel {

// The extension of a data file in the folder; its verse index has ".verses" (VerseIndexPathFor).
inline constexpr char kUserTextExtension[] = ".DSF";

// Where the user's texts are kept, from the values of XDG_DATA_HOME and HOME (null: not set):
// XDG_DATA_HOME when it is an absolute path (the XDG rule ignores a relative one), else
// ~/.local/share. A failure is one sentence.
Expected<std::filesystem::path> UserTextsFolderFor(const char* xdg_data_home, const char* home);

// The folder of the user's texts, made with its parents on first use. A failure is one sentence.
Expected<std::filesystem::path> UserTextsFolder();

struct UserText {
  std::filesystem::path data_file;
  std::string name;  // the data file's name without its extension
  std::int64_t letters = 0;
  std::optional<std::int64_t> verses;  // none: no verse index beside the data file
  std::string sha256;                  // of the data file, as sha256sum prints it
  // Why the text cannot be searched, in one sentence; empty when it can.
  std::string problem;
};

// The text of `data_file`: its letters, its verse index's verses and its digest, or the problem
// that the one text loader (LoadSearchedText) finds with either file; a verse index that does
// not fit its data file is such a problem, the letters being known.
UserText DescribeUserText(const std::filesystem::path& data_file);

// Every data file in `folder`, by name; a verse index without its data file is listed too, with
// the sentence that says so. Hidden files (a temporary file of an import under way) are not
// texts. A folder that cannot be read gives no texts.
std::vector<UserText> ListUserTexts(const std::filesystem::path& folder);

}  // namespace quorel
