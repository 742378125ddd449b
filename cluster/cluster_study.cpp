// SPDX-License-Identifier: GPL-3.0-or-later
#include "cluster/cluster_study.h"

#include <utility>

namespace quorel {

ControlMeasure ClusterControlMeasure(ClusterStudyWords words) {
  // The control's number is ignored; each control text repeats the whole collection and search.
  return [words = std::move(words)](std::int64_t, const std::u16string& control) -> ControlValue {
    const std::optional<std::int64_t> area = BestClusterArea(words.In(control));
    return area ? ControlValue(*area) : ControlValue();
  };
}

ControlValue ClusterStudyValue(const std::vector<Cluster>& best) {
  // `best` is ranked best first, so its front holds the smallest area.
  return best.empty() ? ControlValue() : ControlValue(best.front().Area());
}

}  // namespace quorel
