// SPDX-License-Identifier: GPL-3.0-or-later
// The workbench's question as a study's keys, and back: one word is a count study, two words a
// pair study, a key word and others a cluster study, each with the keys that
// `quorel-study KIND ... --write-study` writes for the same question, so that
// `quorel-study run` of a saved question runs the study of what was on screen.
//
// A pair study reads both words both ways at the same skips: a two-word question is saved with
// its key word's skips, and opens with both directions and those skips for the other word too.
// The controls, seed and kind of shuffle are those of quorel-study's defaults; on opening, the
// question takes none of them (the window's "Is it chance?" sets its own).
#pragma once

#include "study_file/study_file.h"
#include "support/expected.h"
#include "workbench/question.h"

namespace quorel {

// The keys of `question` (its text, as a study file holds it, is the caller's: see
// SaveQuestion); refuses a question without a word in one sentence.
Expected<StudyKeys> StudyKeysOfQuestion(const WorkbenchQuestion& question);

// The question of a study file already read: its text, range, words, skips and choices.
// Refuses, in one sentence naming the key and its line, a kind the workbench does not ask
// (pairs), a key the kind has no use for, and words or skips the kind cannot have.
Expected<WorkbenchQuestion> QuestionOfStudy(const StudyFile& study);

}  // namespace quorel
