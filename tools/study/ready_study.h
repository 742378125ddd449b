// SPDX-License-Identifier: GPL-3.0-or-later
// A control study made ready to run: its text loaded, its part's setup and real result written,
// and what it measures on each control. quorel-study runs it with RunStudy; the workbench runs
// the same value on its own thread and reads the result with the same kind's report and picture,
// so that the two never disagree. Each kind's Ready function is declared beside its command.
#pragma once

#include "study/control_study.h"
#include "study/study_part.h"
#include "study/study_text.h"

namespace quorel {

struct ReadyStudy {
  StudyText text;
  StudyPart part;  // its study, setup and real result; no controls yet
  ControlMeasure measure;
};

}  // namespace quorel
