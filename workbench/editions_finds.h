// SPDX-License-Identifier: GPL-3.0-or-later
// A second edition beside the question's text: the two aligned by the engine's comparison (the
// one quorel-search --compare uses), and each find followed into the second, kept or broken.
#pragma once

#include <memory>
#include <vector>

#include "align/find_comparison.h"
#include "search/find.h"
#include "support/expected.h"
#include "workbench/question.h"

namespace quorel {

// Loads the question's text and its second edition and aligns them: as long as aligning two
// whole texts takes, so off the window's thread. Fails with one sentence, also when the question
// has no second edition.
Expected<std::shared_ptr<const FindComparison>> LoadEditions(const WorkbenchQuestion& question);

// Each find (at the text's file positions, as the search gives them) followed into the second
// edition, in the order given: kept, where and at which skip, or broken and by what.
std::vector<FollowedFind> FollowFinds(const FindComparison& comparison,
                                      const std::vector<Find>& finds);

// Both at once, for a caller that has not loaded the editions yet.
Expected<std::vector<FollowedFind>> FollowIntoSecondEdition(const WorkbenchQuestion& question,
                                                            const std::vector<Find>& finds);

}  // namespace quorel
