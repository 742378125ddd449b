// SPDX-License-Identifier: GPL-3.0-or-later
// The run of a control study: control texts made from the real text's letters, each measured the
// same way the real text was, on several workers, with progress through a callback and a stop
// that keeps what was done. Every kind of control study (a count, a pair, ...) is this run with
// its own measure.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "study/control_text.h"
#include "study/shard.h"
#include "study/study_result.h"

namespace quorel {

// What the study measures on control text `index` (held in a worker's scratch string).
using ControlMeasure =
    std::function<ControlValue(std::int64_t index, const std::u16string& control_text)>;

struct ControlStudyRun {
  const ControlSource* source = nullptr;
  std::uint64_t seed = 1;
  std::int64_t controls = 0;  // N, the study's number of controls
  ControlRange range;         // the controls to do: a shard's, or 0..N
  int workers = 1;
  const std::atomic<bool>* stop = nullptr;          // no new control once it is true
  std::function<void(std::int64_t done)> progress;  // see ControlRunOptions
};

// The values of the controls done (all of the range unless stopped), in increasing order of
// index, with total N.
ControlResults RunControlStudy(const ControlStudyRun& run, const ControlMeasure& measure);

}  // namespace quorel
