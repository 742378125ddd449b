// SPDX-License-Identifier: GPL-3.0-or-later
// File > Save and File > Open of the workbench: the question on screen as a study file, which
// `quorel-study run` runs, and a study file as the question (session_keys.h says how). A study
// file is written whole or not at all, and one that cannot be read or is not a question of the
// workbench is refused in one sentence for the window to show.
#pragma once

#include <filesystem>

#include "support/expected.h"
#include "workbench/question.h"

namespace quorel {

// Writes `question` as the study file `file` (replacing one of that name), its text as seen from
// the file's folder and with the text's SHA-256, so that a changed text is refused on opening.
Expected<void> SaveQuestion(const std::filesystem::path& file, const WorkbenchQuestion& question);

// Reads the study file `file` as a question: its text (read from the file's folder), range,
// words, skips and choices. Refuses a file that cannot be read, a text that is missing or not
// the one the file was saved with, and a study the workbench does not ask.
Expected<WorkbenchQuestion> OpenQuestion(const std::filesystem::path& file);

}  // namespace quorel
