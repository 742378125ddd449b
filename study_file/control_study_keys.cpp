// SPDX-License-Identifier: GPL-3.0-or-later
#include "study_file/control_study_keys.h"

namespace quorel {

StudyKeys ControlStudyKeys(const std::string& kind, const ControlStudyChoices& choices,
                           std::vector<std::string> words,
                           std::pair<std::int64_t, std::int64_t> skips) {
  StudyKeys keys;
  keys.kind = kind;
  keys.words = std::move(words);
  keys.skips = skips;
  keys.fold_finals = choices.fold_finals;
  // Only a positive count, a non-empty control_data and a non-empty in are copied; otherwise those
  // keys keep StudyKeys' own defaults. The seed and control kind are always copied.
  if (choices.controls > 0) {
    keys.controls = choices.controls;
  }
  keys.seed = choices.seed;
  keys.control_kind = choices.control_kind;
  if (!choices.control_data.empty()) {
    keys.control_data = choices.control_data;
  }
  if (!choices.in.empty()) {
    keys.in = choices.in;
  }
  return keys;
}

}  // namespace quorel
