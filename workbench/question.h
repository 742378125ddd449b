// SPDX-License-Identifier: GPL-3.0-or-later
// The question on the workbench's screen: which text, where in it, which words, which skips and
// which choices. The search, "Is it chance?", File > Save and the exports all read this one
// value, so what is shown is what is searched, studied, saved and exported.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quorel {

struct WorkbenchQuestion {
  std::filesystem::path text;            // the data file (its verse index beside it)
  std::filesystem::path second_edition;  // empty: no second edition
  std::string range;                     // as --in takes it ("Isaiah", "Genesis 1-11"); empty: all
  std::vector<std::string> words;        // as typed (UTF-8), the key word first
  std::int64_t min_skip = 1;             // the key word's skips, |skip| with both directions
  std::int64_t max_skip = 1000;
  std::int64_t min_other_skip = 2;  // the other words' |skip|, as quorel-study cluster --also-skips
  std::int64_t max_other_skip = 1000;
  bool both_directions = false;
  bool fold_finals = false;
};

}  // namespace quorel
