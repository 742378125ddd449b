// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/session_file.h"

#include <string>

#include "study_file/study_file.h"
#include "workbench/session_keys.h"

namespace quorel {

// The text is checked before any keys are made, so the window names the missing text rather than a
// key; a question without words is refused next, inside StudyKeysOfQuestion.
Expected<void> SaveQuestion(const std::filesystem::path& file, const WorkbenchQuestion& question) {
  if (question.text.empty()) {
    return Unexpected(std::string("there is no text to save the question with; open a text first"));
  }
  Expected<StudyKeys> keys = StudyKeysOfQuestion(question);
  if (!keys) {
    return Unexpected(keys.error());
  }
  const Expected<void, StudyFileNotWritten> written =
      WriteStudyFile(file, std::move(*keys), question.text);
  if (!written) {
    // Only the sentence of the writing failure reaches the window; everything else
    // StudyFileNotWritten carries is dropped here.
    return Unexpected(written.error().sentence);
  }
  return {};
}

Expected<WorkbenchQuestion> OpenQuestion(const std::filesystem::path& file) {
  const Expected<StudyFile> study = ReadStudyFile(file);
  if (!study) {
    return Unexpected(study.error());
  }
  return QuestionOfStudy(*study);
}

}  // namespace quorel
