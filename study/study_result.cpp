// SPDX-License-Identifier: GPL-3.0-or-later
#include "study/study_result.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace quorel {
namespace {

// None sorts after every number.
bool Smaller(const ControlValue& a, const ControlValue& b) {
  // A none is never smaller and a number is always smaller than a none, so every none compares
  // equal to every other and sorts to the end.
  if (!a) {
    return false;
  }
  return !b || *a < *b;
}

}  // namespace

Expected<void> MergeControlResults(ControlResults& into, const ControlResults& part) {
  if (into.total != part.total) {
    return Unexpected("the parts are of studies of different sizes (" + std::to_string(into.total) +
                      " and " + std::to_string(part.total) + " controls)");
  }
  // The merge goes into a fresh vector, so into.values is untouched until the duplicate check
  // passes.
  std::vector<IndexedValue> merged;
  merged.reserve(into.values.size() + part.values.size());
  const auto by_index = [](const IndexedValue& a, const IndexedValue& b) {
    return a.index < b.index;
  };
  // std::merge needs both inputs ordered by index, which each side's values keep. Equal indices
  // therefore come out next to each other, and adjacent_find finds any index held twice.
  std::merge(into.values.begin(), into.values.end(), part.values.begin(), part.values.end(),
             std::back_inserter(merged), by_index);
  const auto twice = std::adjacent_find(
      merged.begin(), merged.end(),
      [](const IndexedValue& a, const IndexedValue& b) { return a.index == b.index; });
  if (twice != merged.end()) {
    return Unexpected("control " + std::to_string(twice->index) + " lies in two parts");
  }
  into.values = std::move(merged);
  return {};
}

ControlSpread SpreadOf(const ControlResults& results) {
  ControlSpread spread;
  spread.controls = static_cast<std::int64_t>(results.values.size());
  std::vector<ControlValue> sorted;
  sorted.reserve(results.values.size());
  double sum = 0;
  for (const IndexedValue& v : results.values) {
    sorted.push_back(v.value);
    if (v.value) {
      ++spread.with_value;
      sum += static_cast<double>(*v.value);
    }
  }
  // The mean needs one value; the sample deviation divides by with_value - 1, so it needs two and
  // stays 0 with a single value.
  if (spread.with_value > 0) {
    spread.mean = sum / static_cast<double>(spread.with_value);
  }
  if (spread.with_value > 1) {
    double squares = 0;
    for (const IndexedValue& v : results.values) {
      if (v.value) {
        const double d = static_cast<double>(*v.value) - spread.mean;
        squares += d * d;
      }
    }
    spread.standard_deviation = std::sqrt(squares / static_cast<double>(spread.with_value - 1));
  }
  // With no controls done, min, median and max stay none.
  if (sorted.empty()) {
    return spread;
  }
  std::sort(sorted.begin(), sorted.end(), Smaller);
  spread.min = sorted.front();
  // Size 4 takes index 1, the 2nd smallest; size 5 takes index 2, the 3rd. Sorted values 3, none,
  // none give a median of none.
  spread.median = sorted[(sorted.size() + 1) / 2 - 1];
  spread.max = sorted.back();
  return spread;
}

}  // namespace quorel
