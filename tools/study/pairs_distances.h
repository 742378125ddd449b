// SPDX-License-Identifier: GPL-3.0-or-later
// The corrected distances of a list's pairs of forms on a text, computed on the options' threads
// with progress and Ctrl-C: the real text's (all of them, or a shard's) and those of every other
// real text given with --control-data (the real pairing only, since only the real text is
// re-paired).
#pragma once

#include <string>
#include <vector>

#include "study/pair_list_study.h"
#include "study/shard.h"
#include "study/study_part.h"
#include "tools/study/distance_text.h"
#include "tools/study/pairs_report.h"

namespace quorel {

inline constexpr char kPairsStudy[] = "pairs";

// The part of the pairs of forms of `shard`; throws StudyFailure (kExitInterrupted) on Ctrl-C.
StudyPart ComputePairsPart(const PairsOptions& options, const DistanceText& text,
                           const PairsPlan& plan, const std::string& fingerprint, Shard shard);

// N, k, P1 and P2 of the list on each --control-data text, in the order given; throws
// StudyFailure when a text cannot be read or on Ctrl-C.
std::vector<OtherTextStatistics> StudyControlData(const PairsOptions& options,
                                                  const std::vector<PairLine>& lines);

}  // namespace quorel
