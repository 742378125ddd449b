// SPDX-License-Identifier: GPL-3.0-or-later
// What the workbench says above its table and beside its progress bar, in words.
#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "workbench/search_job.h"

namespace quorel {

// "N finds; about E expected by chance", E written as quorel-search --count writes its row "all",
// and with several words each word's share after it. A stopped search has no number expected:
// it says how far it came and that it is incomplete.
QString SummaryLine(const std::vector<std::u16string>& words, const std::vector<WordTally>& tallies,
                    bool complete, const SearchProgress& progress);

// How the number expected by chance is made, for the summary's tooltip and readers.
QString ExpectedExplanation();

// "Skip 12 of 1000 · 345 finds so far · about 20 s left".
QString ProgressLine(const std::vector<std::u16string>& words, const SearchProgress& progress,
                     std::int64_t min_skip, std::int64_t max_skip, std::int64_t elapsed_ms);

}  // namespace quorel
