// SPDX-License-Identifier: GPL-3.0-or-later
// "Is it chance?" for the question on the workbench's screen: the control study that quorel-study
// runs for it, made ready by the very functions quorel-study calls (count, pair or cluster, by
// the number of words), and its result read by the same kind's report and picture, so that the
// window shows the figures and words that `quorel-study` prints for the same seed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "plot/study_plot.h"
#include "study/control_text.h"
#include "support/expected.h"
#include "tools/study/ready_study.h"
#include "workbench/question.h"

namespace quorel {

// How many controls "Is it chance?" runs unless told.
inline constexpr std::int64_t kDefaultChanceControls = 100;

// What the user chooses of the study beside the question.
struct ChanceSettings {
  std::int64_t controls = kDefaultChanceControls;
  std::uint64_t seed = 1;
  ControlKind kind = ControlKind::kLetters;
};

// Which study asks the question: one word, its count of finds; two, the pair's proximity; a key
// word and two or more others, the cluster's best matrix. None without a word.
std::optional<std::string> ChanceStudyName(const WorkbenchQuestion& question);

// The study made ready: the text loaded and the real text measured (which may take as long as a
// search; run it off the window's thread). Fails with quorel-study's one sentence.
Expected<ReadyStudy> ReadyChanceStudy(const WorkbenchQuestion& question,
                                      const ChanceSettings& settings);

// A study's result as the window shows it.
struct ChanceVerdict {
  std::string study;  // "count", "pair" or "cluster"
  bool complete = false;
  // Complete: quorel-study's report of the study, word for word. Stopped early: INCOMPLETE, how
  // many controls were done, and that there is no p-value.
  std::string report;
  // What p is and what it does not mean; empty for a study stopped early.
  std::string meaning;
  // The histogram of the controls' values with the real one marked, rank and p; none for a study
  // stopped early.
  std::optional<StudyPlot> plot;
};

// Reads `part`, a ready study whose controls have run (all of them, or those done before a stop).
ChanceVerdict ChanceVerdictOf(const StudyPart& part);

}  // namespace quorel
