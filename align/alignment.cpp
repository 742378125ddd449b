// SPDX-License-Identifier: GPL-3.0-or-later
#include "alignment.h"

#include <algorithm>

namespace quorel {

Expected<Alignment> Alignment::Of(std::u16string_view a, std::u16string_view b,
                                  std::int64_t max_edits) {
  Expected<std::vector<Difference>> differences = ShortestEditScript(a, b, max_edits);
  if (!differences) {
    return Unexpected(std::move(differences).error());
  }
  return Alignment(std::move(*differences));
}

Alignment::Alignment(std::vector<Difference> differences) : differences_(std::move(differences)) {
  shifts_.reserve(differences_.size() + 1);
  shifts_.push_back(0);
  for (const Difference& difference : differences_) {
    shifts_.push_back(shifts_.back() + difference.b_length - difference.a_length);
  }
}

Alignment Alignment::Reversed() const {
  std::vector<Difference> reversed;
  reversed.reserve(differences_.size());
  for (const Difference& d : differences_) {
    reversed.push_back(Difference{d.b_position, d.b_length, d.a_position, d.a_length});
  }
  return Alignment(std::move(reversed));
}

std::size_t Alignment::FirstEndingAfter(std::int64_t a_position) const {
  // A difference with no A letters ends at its position: B's letters stand before that letter.
  const auto ends_by = [](const Difference& d, std::int64_t p) {
    return d.a_position + d.a_length <= p;
  };
  const auto it = std::partition_point(differences_.begin(), differences_.end(),
                                       [&](const Difference& d) { return ends_by(d, a_position); });
  return static_cast<std::size_t>(it - differences_.begin());
}

std::optional<std::int64_t> Alignment::PositionInB(std::int64_t a_position) const {
  const std::size_t i = FirstEndingAfter(a_position);
  if (i < differences_.size() && differences_[i].a_position <= a_position) {
    return std::nullopt;  // the letter is one of the difference's A letters
  }
  return a_position + shifts_[i];
}

std::span<const Difference> Alignment::Inside(std::int64_t first, std::int64_t last) const {
  // Letters that B adds right before `first` end by it and stand outside the stretch; from there
  // on every difference that starts by `last` touches it (an addition before `last` lies between
  // two of its letters).
  const std::size_t from = FirstEndingAfter(first);
  std::size_t to = from;
  while (to < differences_.size() && differences_[to].a_position <= last) {
    ++to;
  }
  return std::span<const Difference>(differences_).subspan(from, to - from);
}

}  // namespace quorel
