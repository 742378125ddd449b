// SPDX-License-Identifier: GPL-3.0-or-later
#include "cluster/companion_search.h"

#include <algorithm>
#include <bit>
#include <numeric>

namespace quorel {
namespace {

// Looks through the finds of `word` whose lowest letter can stand in a box of at most `limit`
// cells with `region`, for the one whose box with the key is smallest (ties: smallest start, then
// skip). Only finds whose box with `region` has at most `limit` cells count. When `region` is the
// key's own box, the best area so far also narrows the search.
class CompanionSearch {
 public:
  CompanionSearch(const PlacedWord& word, SkipFind key, const FindBox& key_box,
                  const FindBox& region, std::int64_t width, std::int64_t limit)
      : word_(word),
        key_(key),
        key_box_(key_box),
        region_(region),
        narrows_(region == key_box),
        width_(width),
        limit_(limit),
        reach_(limit) {}

  std::optional<Companion> Run() {
    if (word_.finds.empty() || region_.Rows() * region_.Columns() > limit_) {
      return std::nullopt;
    }
    const CellsAtWidth* cells = CellsFor(width_);
    // Rows above and below the region that a find's lowest letter may lie in; no more than the
    // rows the finds reach, so that a limit of "any" does not overflow.
    const std::int64_t last_row =
        cells != nullptr ? cells->rows.back() : (word_.lows.back() - 1) / width_;
    const std::int64_t extra =
        std::min(limit_ / region_.Columns() - region_.Rows(), std::max(last_row, region_.last_row));
    const std::int64_t first_row = std::max<std::int64_t>(0, region_.first_row - extra);
    const std::int64_t end_row = region_.last_row + extra + 1;
    std::size_t from = 0;
    std::size_t to = 0;
    if (cells != nullptr) {
      // The same stretch found among the rows, which are fewer bytes and need no multiplication.
      const auto begin = std::lower_bound(cells->rows.begin(), cells->rows.end(), first_row);
      from = static_cast<std::size_t>(begin - cells->rows.begin());
      to = static_cast<std::size_t>(std::lower_bound(begin, cells->rows.end(), end_row) -
                                    cells->rows.begin());
    } else {
      const auto begin =
          std::lower_bound(word_.lows.begin(), word_.lows.end(), first_row * width_ + 1);
      from = static_cast<std::size_t>(begin - word_.lows.begin());
      to = static_cast<std::size_t>(
          std::lower_bound(begin, word_.lows.end(), end_row * width_ + 1) - word_.lows.begin());
    }
    // Each row walked costs a binary search; a stretch with few finds is cheaper read through.
    const std::int64_t rows = region_.Rows() + 2 * extra;
    const auto searches = rows * static_cast<std::int64_t>(std::bit_width(word_.lows.size()));
    if (static_cast<std::int64_t>(to - from) <= searches) {
      if (cells != nullptr) {
        ReadCells(*cells, from, to);
      } else {
        for (std::size_t k = from; k < to; ++k) {
          ConsiderIfFits(k);
        }
      }
    } else {
      WalkRows();
    }
    return found_;
  }

 private:
  void WalkRows() {
    const std::int64_t last_row = (word_.lows.back() - 1) / width_;
    for (std::int64_t row = region_.first_row; row <= region_.last_row; ++row) {
      ScanRow(row);
    }
    bool up = true;
    bool down = true;
    for (std::int64_t step = 1; up || down; ++step) {
      up = up && region_.first_row - step >= 0 && ScanRow(region_.first_row - step);
      down = down && region_.last_row + step <= last_row && ScanRow(region_.last_row + step);
    }
  }

  // Looks at the finds whose lowest letter lies in `row` and can still count; false when no find
  // of this row, or of a row farther out, can.
  bool ScanRow(std::int64_t row) {
    const std::int64_t rows =
        std::max(region_.last_row, row) - std::min(region_.first_row, row) + 1;
    if (rows * region_.Columns() > reach_) {
      return false;
    }
    const std::int64_t columns = reach_ / rows;
    const std::int64_t first_column = std::max<std::int64_t>(0, region_.last_column - columns + 1);
    const std::int64_t last_column = std::min(width_ - 1, region_.first_column + columns - 1);
    const std::int64_t first = row * width_ + first_column + 1;
    const std::int64_t last = row * width_ + last_column + 1;
    auto at = std::lower_bound(word_.lows.begin(), word_.lows.end(), first);
    for (; at != word_.lows.end() && *at <= last; ++at) {
      Consider(static_cast<std::size_t>(at - word_.lows.begin()));
    }
    return true;
  }

  const CellsAtWidth* CellsFor(std::int64_t width) const {
    return width <= static_cast<std::int64_t>(word_.cells.size())
               ? &word_.cells[static_cast<std::size_t>(width - 1)]
               : nullptr;
  }

  // ConsiderIfFits for the finds from `from` to `to`, with their cells placed beforehand.
  void ReadCells(const CellsAtWidth& cells, std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k) {
      const std::int64_t row = cells.rows[k];
      const std::int64_t column = cells.columns[k];
      const std::int64_t rows =
          std::max(region_.last_row, row) - std::min(region_.first_row, row) + 1;
      const std::int64_t columns =
          std::max(region_.last_column, column) - std::min(region_.first_column, column) + 1;
      if (rows * columns <= reach_) {
        Consider(k);
      }
    }
  }

  // Considers the find if its lowest letter's cell can stand with the region.
  void ConsiderIfFits(std::size_t k) {
    const std::int64_t offset = word_.lows[k] - 1;
    const std::int64_t row = offset / width_;
    const std::int64_t column = offset - row * width_;
    const std::int64_t rows =
        std::max(region_.last_row, row) - std::min(region_.first_row, row) + 1;
    const std::int64_t columns =
        std::max(region_.last_column, column) - std::min(region_.first_column, column) + 1;
    if (rows * columns <= reach_) {
      Consider(k);
    }
  }

  void Consider(std::size_t k) {
    const SkipFind find = word_.finds[k];
    if (find == key_) {
      return;
    }
    const FindBox box = BoxOfFind(find, word_.letters, width_);
    if (!narrows_ && Join(region_, box).Area() > limit_) {
      return;
    }
    const FindBox pair = Join(key_box_, box);
    const std::int64_t area = pair.Area();
    if (area > limit_) {
      return;
    }
    if (found_) {
      const std::int64_t best = found_->box.Area();
      if (area > best ||
          (area == best && (find.start > found_->find.start ||
                            (find.start == found_->find.start && find.skip > found_->find.skip)))) {
        return;
      }
    }
    found_ = Companion{find, pair};
    if (narrows_) {
      reach_ = area;
    }
  }

  const PlacedWord& word_;
  SkipFind key_;
  FindBox key_box_;
  FindBox region_;
  bool narrows_;
  std::int64_t width_;
  std::int64_t limit_;
  std::int64_t reach_;  // the largest box with the region that a find's lowest letter may make
  std::optional<Companion> found_;
};

}  // namespace

PlacedWord PlaceWord(const WordFinds& word) {
  PlacedWord placed;
  placed.letters = word.letters;
  std::vector<std::int64_t> lows;
  lows.reserve(word.finds.size());
  for (const SkipFind find : word.finds) {
    lows.push_back(LowestPosition(find, word.letters));
  }
  std::vector<std::size_t> order(word.finds.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(),
            [&lows](std::size_t a, std::size_t b) { return lows[a] < lows[b]; });
  placed.finds.reserve(order.size());
  placed.lows.reserve(order.size());
  for (const std::size_t k : order) {
    placed.finds.push_back(word.finds[k]);
    placed.lows.push_back(lows[k]);
  }
  return placed;
}

void PlaceCells(PlacedWord& word, std::int32_t widths) {
  word.cells.assign(static_cast<std::size_t>(std::max(widths, 0)), {});
  for (std::int64_t width = 1; width <= widths; ++width) {
    CellsAtWidth& cells = word.cells[static_cast<std::size_t>(width - 1)];
    cells.rows.reserve(word.lows.size());
    cells.columns.reserve(word.lows.size());
    for (const std::int64_t low : word.lows) {
      cells.rows.push_back(static_cast<std::int32_t>((low - 1) / width));
      cells.columns.push_back(static_cast<std::int32_t>((low - 1) % width));
    }
  }
}

std::optional<Companion> CompanionOf(const PlacedWord& word, SkipFind key, const FindBox& key_box,
                                     std::int64_t width, std::int64_t limit) {
  return CompanionSearch(word, key, key_box, key_box, width, limit).Run();
}

std::optional<Companion> CompanionWithin(const PlacedWord& word, SkipFind key,
                                         const FindBox& key_box, const FindBox& cluster,
                                         std::int64_t width, std::int64_t limit) {
  if (cluster == key_box) {
    return CompanionOf(word, key, key_box, width, limit);
  }
  // The best of the finds that keep the cluster within the limit...
  const std::optional<Companion> inside =
      CompanionSearch(word, key, key_box, cluster, width, limit).Run();
  if (!inside) {
    return std::nullopt;
  }
  // ...is the companion only if no find outside does better; those are looked for among the
  // finds as close to the key as it, a smaller search.
  const std::optional<Companion> best = CompanionOf(word, key, key_box, width, inside->box.Area());
  if (!best || !(best->find == inside->find)) {
    return std::nullopt;
  }
  return inside;
}

}  // namespace quorel
