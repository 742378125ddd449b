// SPDX-License-Identifier: GPL-3.0-or-later
#include "study/word_proximity.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

#include "study/find_box.h"

namespace quorel {
namespace {

// A find with what the search needs of it at hand.
struct PlacedFind {
  SkipFind find;
  std::int32_t letters = 0;
  std::int64_t low = 0;                             // its lowest letter position
  std::int64_t high = 0;                            // its highest
  // Sized for the most widths SuggestedWidths gives, kWidthSplits; width_count says how many of
  // them are used.
  std::array<std::int32_t, kWidthSplits> widths{};  // largest first
  int width_count = 0;
};

// Bounds and widths are worked out once per find here, not again for every pair it is tried in.
PlacedFind Place(SkipFind find, std::int32_t letters) {
  PlacedFind placed;
  placed.find = find;
  placed.letters = letters;
  placed.low = LowestPosition(find, letters);
  placed.high = HighestPosition(find, letters);
  const std::vector<std::int32_t> widths = SuggestedWidths(find.skip);
  placed.width_count = static_cast<int>(widths.size());
  std::copy(widths.begin(), widths.end(), placed.widths.begin());
  return placed;
}

// The pair's matrix at `width`, or nothing when its rows alone reach `best`.
std::optional<PairMatrix> MatrixBelow(const PlacedFind& a, const PlacedFind& b, std::int32_t width,
                                      std::int64_t best) {
  const std::int64_t low = std::min(a.low, b.low);
  const std::int64_t high = std::max(a.high, b.high);
  // Counts the rows between the lowest and highest letter at this width. Low 5, high 20 and width
  // 6 give 19 / 6 - 4 / 6 + 1 = 4. The matrix holds both letters and has at least one column, so
  // its area is at least this, and a bound at or over best skips MatrixAtWidth.
  const std::int64_t rows = (high - 1) / width - (low - 1) / width + 1;
  if (rows >= best) {
    return std::nullopt;
  }
  PairMatrix matrix = MatrixAtWidth(a.find, a.letters, b.find, b.letters, width);
  // Only an area strictly below best is kept, so on a tie the pair found first stays.
  if (matrix.Area() >= best) {
    return std::nullopt;
  }
  return matrix;
}

class ClosestSearch {
 public:
  void Try(const PlacedFind& a, const PlacedFind& b) {
    if (a.find == b.find) {
      return;
    }
    // At width w the pair needs at least (span + 1) / w rows: only widths above (span + 1) / best
    // can give a smaller area.
    const std::int64_t span = std::max(a.high, b.high) - std::min(a.low, b.low) + 1;
    // Each pair is tried at the widths suggested by either of its finds, against the same running
    // best.
    TryWidths(a, a, b, span);
    TryWidths(b, a, b, span);
  }

  std::int64_t Best() const { return best_; }
  const std::optional<ClosestPair>& Closest() const { return closest_; }

 private:
  void TryWidths(const PlacedFind& from, const PlacedFind& a, const PlacedFind& b,
                 std::int64_t span) {
    for (int k = 0; k < from.width_count; ++k) {
      const std::int32_t width = from.widths[static_cast<std::size_t>(k)];
      // Span letters in rows of width need at least span / width rows. For example, span 100, best
      // 10 and width 10 need 10 rows, an area of 10 or more, which cannot beat 10.
      if (best_ != kNone && span >= best_ * width) {
        return;  // the widths come largest first; the rest need even more rows
      }
      if (const std::optional<PairMatrix> matrix = MatrixBelow(a, b, width, best_)) {
        best_ = matrix->Area();
        closest_ = ClosestPair{a.find, b.find, *matrix};
      }
    }
  }

  // Marks that no pair has been found yet. Then the width cut-off above is not applied, and
  // MatrixBelow accepts any area below it.
  static constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::max();
  std::int64_t best_ = kNone;
  std::optional<ClosestPair> closest_;
};

}  // namespace

PairMatrix MatrixAtWidth(SkipFind a, std::int32_t a_letters, SkipFind b, std::int32_t b_letters,
                         std::int32_t width) {
  // The pair's matrix is the box joining both finds' boxes at this width.
  const FindBox box = Join(BoxOfFind(a, a_letters, width), BoxOfFind(b, b_letters, width));
  PairMatrix matrix;
  matrix.width = width;
  matrix.rows = box.Rows();
  matrix.columns = box.Columns();
  return matrix;
}

std::vector<std::int32_t> SuggestedWidths(std::int32_t skip) {
  const std::int64_t magnitude = std::llabs(skip);
  std::vector<std::int32_t> widths;
  for (std::int64_t n = 1; n <= kWidthSplits; ++n) {
    // This is m / n rounded half up. For skip -5 the widths are 5, then 12 / 4 = 3, 13 / 6 = 2,
    // then 1 from n = 4 on. Skip 0 gives no width at all.
    const auto width = static_cast<std::int32_t>((2 * magnitude + n) / (2 * n));
    // Widths never grow as n grows, so a repeat can only equal the last width kept.
    if (width >= 1 && (widths.empty() || widths.back() != width)) {
      widths.push_back(width);
    }
  }
  return widths;
}

PairMatrix PairProximity(SkipFind a, std::int32_t a_letters, SkipFind b, std::int32_t b_letters) {
  PairMatrix best;
  // The start's area lies above any real area and still fits in int64. If neither skip suggests a
  // width, this start is what is returned.
  best.rows = std::numeric_limits<std::int64_t>::max() / 2;
  best.columns = 1;
  for (const SkipFind from : {a, b}) {
    for (const std::int32_t width : SuggestedWidths(from.skip)) {
      const PairMatrix matrix = MatrixAtWidth(a, a_letters, b, b_letters, width);
      // On a tie the first width tried is kept: a's widths come first, largest first.
      if (matrix.Area() < best.Area()) {
        best = matrix;
      }
    }
  }
  return best;
}

std::optional<ClosestPair> WordProximity(const WordFinds& first, const WordFinds& second) {
  if (first.finds.empty() || second.finds.empty()) {
    return std::nullopt;
  }
  // The second word's finds are placed once and sorted by lowest position, so each find of the
  // first word can start from its own position and walk outwards.
  std::vector<PlacedFind> seconds;
  seconds.reserve(second.finds.size());
  // Starts at 1 and grows to the largest |skip| of the second word. With the first find's own
  // |skip|, this bounds every width a pair can be tried at.
  std::int64_t widest = 1;
  for (const SkipFind find : second.finds) {
    seconds.push_back(Place(find, second.letters));
    widest = std::max<std::int64_t>(widest, std::llabs(find.skip));
  }
  std::sort(seconds.begin(), seconds.end(),
            [](const PlacedFind& x, const PlacedFind& y) { return x.low < y.low; });

  ClosestSearch search;
  for (const SkipFind find : first.finds) {
    const PlacedFind a = Place(find, first.letters);
    const std::int64_t width_bound = std::max<std::int64_t>(widest, std::llabs(find.skip));
    // A pair can beat `best` only if its span + 1 < best x width_bound.
    const auto reach = [&] {
      const std::int64_t best = search.Best();
      return best > std::numeric_limits<std::int64_t>::max() / width_bound
                 ? std::numeric_limits<std::int64_t>::max()
                 : best * width_bound;
    };
    // The first find of the second word whose lowest position is not below a's.
    const auto middle =
        std::lower_bound(seconds.begin(), seconds.end(), a.low,
                         [](const PlacedFind& x, std::int64_t low) { return x.low < low; });
    // Upwards: span + 1 >= b.low - a.low + 1, growing with b.low.
    for (auto b = middle; b != seconds.end() && b->low - a.low + 1 < reach(); ++b) {
      search.Try(a, *b);
    }
    // Downwards: span + 1 >= a.high - b.low + 1, growing as b.low falls.
    for (auto b = middle; b != seconds.begin();) {
      --b;
      // The lowest positions fall as the walk goes down, so the bound only grows and the first
      // find out of reach ends it.
      if (a.high - b->low + 1 >= reach()) {
        break;
      }
      search.Try(a, *b);
    }
  }
  return search.Closest();
}

std::optional<ClosestPair> ClosestPairIn(std::u16string_view letters, std::u16string_view first,
                                         std::u16string_view second, StudySkips skips) {
  // Each word's length goes with its finds, which CollectFinds fills.
  WordFinds one{static_cast<std::int32_t>(first.size()), {}};
  WordFinds two{static_cast<std::int32_t>(second.size()), {}};
  CollectFinds(letters, first, skips, one.finds);
  // With no find of the first word there is no pair, so the second search is skipped.
  if (one.finds.empty()) {
    return std::nullopt;  // the second word's search would be of no use
  }
  CollectFinds(letters, second, skips, two.finds);
  return WordProximity(one, two);
}

}  // namespace quorel
