// SPDX-License-Identifier: GPL-3.0-or-later
// The most compact matrix of a key word and its companions.
//
// For a key find K and a width w (one of the widths K's skip suggests, as for the proximity of
// two words: round(|skip| / n) for n = 1 .. 10, halves up, 0 left out), each other word's
// companion of K is its find whose box with K at w has the smallest area (companion_search.h).
// The cluster of K at w is the box of K and all its companions; K's score is the smallest area
// of its cluster over its widths (ties to the smallest width). The best clusters are the key
// finds with the smallest scores, ties going to the smallest |skip|, then the smallest start,
// then the smallest skip (signed). A word without a find leaves no cluster.
#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "cluster/companion_search.h"
#include "study/study_skips.h"
#include "study/word_proximity.h"

namespace quorel {

struct Cluster {
  SkipFind key;
  std::int32_t width = 0;
  FindBox box;                       // in rows of `width` from position 1
  std::vector<SkipFind> companions;  // one for each other word, in the words' order

  std::int64_t Area() const { return box.Area(); }
  friend bool operator==(const Cluster&, const Cluster&) = default;
};

// Whether `a` ranks before `b`.
bool RanksBefore(const Cluster& a, const Cluster& b);

// The words of a cluster search, with their finds placed for it.
struct ClusterWords {
  std::int32_t key_letters = 2;
  std::vector<SkipFind> key_finds;
  std::vector<PlacedWord> others;
  // The other words from the fewest finds to the most: the first word's search is the widest,
  // and is cheapest for a rare word; the cluster it leaves narrows the others'.
  std::vector<std::size_t> search_order;
};

// Each other word's finds at `other_skips` in `letters`, for the clusters of given key finds
// (`key_finds` left empty).
ClusterWords CollectOtherWords(std::u16string_view letters, std::int32_t key_letters,
                               const std::vector<std::u16string>& others, StudySkips other_skips);

// The key word's finds at `key_skips` and each other word's at `other_skips`, in `letters`.
ClusterWords CollectClusterWords(std::u16string_view letters, std::u16string_view key,
                                 StudySkips key_skips, const std::vector<std::u16string>& others,
                                 StudySkips other_skips);

// K's cluster at its best width, if its area is at most `limit`.
std::optional<Cluster> ClusterOfKey(const ClusterWords& words, SkipFind key, std::int64_t limit);

// How many of the best clusters are shown unless asked otherwise.
inline constexpr std::size_t kDefaultClusterTop = 10;

// The best `top` clusters (1 or more), best first; fewer when there are fewer key finds with a
// cluster, none when a word has no find. A stop requested through `stop` ends the search early
// with the best clusters of the key finds looked at so far (a window's search that its user
// stopped or closed).
std::vector<Cluster> BestClusters(const ClusterWords& words, std::size_t top,
                                  std::stop_token stop = {});

// The best score alone, as a control text needs it: none when no key find has a cluster.
std::optional<std::int64_t> BestClusterArea(const ClusterWords& words);

}  // namespace quorel
