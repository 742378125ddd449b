// SPDX-License-Identifier: GPL-3.0-or-later
// The keys of a control study (count, pair or cluster) from its choices, as
// `quorel-study KIND ... --write-study` writes them and the workbench's File > Save: one writer,
// so that a study saved in the window is the study the command line would write.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "study_file/study_keys.h"

namespace quorel {

// A control study's choices, with quorel-study's defaults.
struct ControlStudyChoices {
  std::int64_t controls = 1000;  // 0: none, the search alone (a cluster study without controls)
  std::uint64_t seed = 1;
  std::string control_kind = "letters";  // letters or verses
  bool fold_finals = false;
  std::vector<std::string> control_data;  // other real texts, studied beside the text
  std::string in;                         // a range of the text's verses; empty: all of it
};

// The keys of a study of `kind` of `words` over `skips` with `choices`; the caller adds what is
// the kind's own (both, also_skips, top).
StudyKeys ControlStudyKeys(const std::string& kind, const ControlStudyChoices& choices,
                           std::vector<std::string> words,
                           std::pair<std::int64_t, std::int64_t> skips);

}  // namespace quorel
