// SPDX-License-Identifier: GPL-3.0-or-later
// A study file on disk (study_keys.h gives its keys): read with its text's digest, so that a run
// names exactly what it studied, and written through the one way quorel writes a file, whole or
// not at all. quorel-study and the workbench read and write study files only through these.
#pragma once

#include <filesystem>
#include <string>

#include "study_file/study_keys.h"
#include "support/expected.h"

namespace quorel {

// A study file to run: where it is, its digest, its keys, and its text's path and digest.
struct StudyFile {
  std::filesystem::path path;
  std::string sha256;
  StudyKeys keys;
  std::filesystem::path text;
  std::string text_sha256;
};

// Reads the file, its keys and its text's digest (refusing a text whose digest is not
// text_sha256); fails with one sentence.
Expected<StudyFile> ReadStudyFile(const std::filesystem::path& file);

// A path of the study file, read from its folder.
std::filesystem::path BesideStudy(const StudyFile& study, const std::string& path);

// `path` as seen from the folder of the study file `file`, as a study file holds it.
std::string PathFromStudy(const std::filesystem::path& file, const std::filesystem::path& path);

// Why a study file was not written: its text cannot be read as a data file (then nothing was
// written), or the file itself could not be written. `sentence` names the file and the cause.
struct StudyFileNotWritten {
  std::string sentence;
  bool text_refused = false;
};

// Writes `keys` as the study file `file`, with `text` (the data file) and the other real texts
// as seen from its folder and the text's digest when it can be read; the file is written whole
// or not at all, and replaces one of the same name.
Expected<void, StudyFileNotWritten> WriteStudyFile(const std::filesystem::path& file,
                                                   StudyKeys keys,
                                                   const std::filesystem::path& text);

}  // namespace quorel
