// SPDX-License-Identifier: GPL-3.0-or-later
#include "study_file/study_file.h"

#include <fstream>
#include <sstream>

#include "support/input_files.h"
#include "support/output_file.h"
#include "support/sha256.h"
#include "text/text.h"

namespace quorel {

std::filesystem::path BesideStudy(const StudyFile& study, const std::string& path) {
  const std::filesystem::path given(path);
  return given.is_absolute() ? given : study.path.parent_path() / given;
}

// Far more than any study file takes.
constexpr std::uintmax_t kLargestStudyFile = std::uintmax_t{1} << 20;

Expected<StudyFile> ReadStudyFile(const std::filesystem::path& file) {
  StudyFile study;
  study.path = file;
  // Looked at before it is read: a device such as /dev/zero never ends, a named pipe waits for a
  // writer.
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    return Unexpected("could not read the study file " + file.string() +
                      (std::filesystem::exists(file, error) ? ": it is not a regular file"
                                                            : ": it does not exist"));
  }
  if (std::filesystem::file_size(file, error) > kLargestStudyFile) {
    return Unexpected("could not read the study file " + file.string() +
                      ": it is larger than 1 MiB, and a study file is a few lines");
  }
  NoteInputFile(file);
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in) {
    return Unexpected("could not read the study file " + file.string());
  }
  const std::string text = bytes.str();
  study.sha256 = Sha256Hex(text);
  Expected<StudyKeys> keys = ParseStudyKeys(text, file.string());
  if (!keys) {
    return Unexpected(keys.error());
  }
  study.keys = std::move(*keys);
  study.text = BesideStudy(study, study.keys.text.value_or("Quorel.DSF"));
  // Looked at before it is hashed, as --data is: a device would never end, a named pipe wait.
  if (const Expected<void> readable = CheckDataFileIfThere(study.text); !readable) {
    return Unexpected(file.string() + ": the text " + study.text.string() + " " + readable.error());
  }
  Expected<std::string> digest = FileSha256Hex(study.text);
  if (!digest) {
    return Unexpected(file.string() + ": the text " + study.text.string() + " could not be read");
  }
  study.text_sha256 = *digest;
  if (study.keys.text_sha256 && *study.keys.text_sha256 != study.text_sha256) {
    return Unexpected(KeyRefusal(file.string(), study.keys, "text_sha256",
                                 "is " + *study.keys.text_sha256 + ", but the text " +
                                     study.text.string() + " has SHA-256 " + study.text_sha256 +
                                     "; it is not the text the study was written for"));
  }
  return study;
}

std::string PathFromStudy(const std::filesystem::path& file, const std::filesystem::path& path) {
  const std::filesystem::path folder =
      std::filesystem::absolute(file).parent_path().lexically_normal();
  return std::filesystem::absolute(path).lexically_normal().lexically_proximate(folder).string();
}

Expected<void, StudyFileNotWritten> WriteStudyFile(const std::filesystem::path& file,
                                                   StudyKeys keys,
                                                   const std::filesystem::path& text) {
  // The text as seen from the study file's folder, and its digest when it can be read.
  keys.text = PathFromStudy(file, text);
  if (keys.control_data) {
    for (std::string& other : *keys.control_data) {
      other = PathFromStudy(file, other);
    }
  }
  // A text that is there must be one a run can read: its digest is taken of nothing else.
  if (const Expected<void> readable = CheckDataFileIfThere(text); !readable) {
    return Unexpected(StudyFileNotWritten{
        "the text " + text.string() + " " + readable.error() + "; no study file written", true});
  }
  if (const Expected<std::string> digest = FileSha256Hex(text); digest) {
    keys.text_sha256 = *digest;
  }
  if (const Expected<void> written =
          WriteOutputFile(file, StudyFileText(keys), Overwrite::kReplace);
      !written) {
    return Unexpected(StudyFileNotWritten{written.error(), false});
  }
  return {};
}

}  // namespace quorel
