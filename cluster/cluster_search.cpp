// SPDX-License-Identifier: GPL-3.0-or-later
#include "cluster/cluster_search.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <span>
#include <tuple>

namespace quorel {
namespace {

constexpr std::int64_t kNoLimit = std::numeric_limits<std::int64_t>::max();

// The cells that one search may place beforehand (8 bytes each).
constexpr std::int64_t kPlacedCellsBudget = std::int64_t{4} << 20;

// Places the other words' finds in rows of every width the key's skips suggest, rarest word
// first (its search is the widest and the most frequent) while the budget lasts.
void PlaceRareWords(ClusterWords& words, std::int32_t widths) {
  std::int64_t spent = 0;
  for (const std::size_t k : words.search_order) {
    PlacedWord& word = words.others[k];
    const std::int64_t cells = std::int64_t{widths} * static_cast<std::int64_t>(word.finds.size());
    if (spent + cells > kPlacedCellsBudget) {
      return;
    }
    PlaceCells(word, widths);
    spent += cells;
  }
}

// The cluster of `key` at `width`, if its area is at most `limit`.
std::optional<Cluster> ClusterAtWidth(const ClusterWords& words, SkipFind key, std::int32_t width,
                                      std::int64_t limit) {
  const FindBox key_box = BoxOfFind(key, words.key_letters, width);
  if (key_box.Area() > limit) {
    return std::nullopt;
  }
  if (words.search_order.empty()) {
    return Cluster{key, width, key_box, {}};
  }
  // Most keys end at the first word: the cluster is made only when that word has a companion.
  const std::size_t first = words.search_order.front();
  const std::optional<Companion> first_companion =
      CompanionOf(words.others[first], key, key_box, width, limit);
  if (!first_companion) {
    return std::nullopt;
  }
  Cluster cluster{key, width, Join(key_box, first_companion->box),
                  std::vector<SkipFind>(words.others.size())};
  cluster.companions[first] = first_companion->find;
  for (const std::size_t k : std::span(words.search_order).subspan(1)) {
    const std::optional<Companion> companion =
        CompanionWithin(words.others[k], key, key_box, cluster.box, width, limit);
    if (!companion) {
      return std::nullopt;
    }
    cluster.box = Join(cluster.box, companion->box);
    cluster.companions[k] = companion->find;
  }
  return cluster;
}

}  // namespace

bool RanksBefore(const Cluster& a, const Cluster& b) {
  return std::make_tuple(a.Area(), std::llabs(a.key.skip), a.key.start, a.key.skip, a.width) <
         std::make_tuple(b.Area(), std::llabs(b.key.skip), b.key.start, b.key.skip, b.width);
}

ClusterWords CollectOtherWords(std::u16string_view letters, std::int32_t key_letters,
                               const std::vector<std::u16string>& others, StudySkips other_skips) {
  ClusterWords words;
  words.key_letters = key_letters;
  std::vector<SkipFind> finds;
  for (const std::u16string& other : others) {
    CollectFinds(letters, other, other_skips, finds);
    words.others.push_back(PlaceWord({static_cast<std::int32_t>(other.size()), finds}));
    words.search_order.push_back(words.search_order.size());
  }
  std::stable_sort(words.search_order.begin(), words.search_order.end(),
                   [&words](std::size_t a, std::size_t b) {
                     return words.others[a].finds.size() < words.others[b].finds.size();
                   });
  return words;
}

ClusterWords CollectClusterWords(std::u16string_view letters, std::u16string_view key,
                                 StudySkips key_skips, const std::vector<std::u16string>& others,
                                 StudySkips other_skips) {
  ClusterWords words =
      CollectOtherWords(letters, static_cast<std::int32_t>(key.size()), others, other_skips);
  CollectFinds(letters, key, key_skips, words.key_finds);
  // The widest row a key find suggests is its |skip| (SuggestedWidths).
  PlaceRareWords(words, key_skips.max);
  return words;
}

std::optional<Cluster> ClusterOfKey(const ClusterWords& words, SkipFind key, std::int64_t limit) {
  std::optional<Cluster> best;
  // The widths come largest first, so a later width of the same area is a smaller one and wins.
  for (const std::int32_t width : SuggestedWidths(key.skip)) {
    if (std::optional<Cluster> cluster = ClusterAtWidth(words, key, width, limit)) {
      limit = cluster->Area();
      best = std::move(cluster);
    }
  }
  return best;
}

std::vector<Cluster> BestClusters(const ClusterWords& words, std::size_t top,
                                  std::stop_token stop) {
  std::vector<Cluster> best;  // ranked
  if (top == 0) {
    return best;
  }
  for (const SkipFind key : words.key_finds) {
    if (stop.stop_requested()) {
      break;
    }
    const std::int64_t limit = best.size() < top ? kNoLimit : best.back().Area();
    std::optional<Cluster> cluster = ClusterOfKey(words, key, limit);
    if (!cluster || (best.size() == top && !RanksBefore(*cluster, best.back()))) {
      continue;
    }
    if (best.size() == top) {
      best.pop_back();
    }
    best.insert(std::upper_bound(best.begin(), best.end(), *cluster, RanksBefore),
                std::move(*cluster));
  }
  return best;
}

std::optional<std::int64_t> BestClusterArea(const ClusterWords& words) {
  std::optional<std::int64_t> best;
  for (const SkipFind key : words.key_finds) {
    // Only a smaller area can change the score.
    const std::int64_t limit = best ? *best - 1 : kNoLimit;
    if (const std::optional<Cluster> cluster = ClusterOfKey(words, key, limit)) {
      best = cluster->Area();
    }
  }
  return best;
}

}  // namespace quorel
