// SPDX-License-Identifier: GPL-3.0-or-later
// The companion of a key find: of another word's finds, the one whose letters and the key's fit in
// the smallest box at a given width (study/find_box.h), ties going to the smallest start, then
// the smallest skip (signed). A find at the key's own start and skip is never its companion.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "study/find_box.h"
#include "study/word_proximity.h"

namespace quorel {

// Where the lowest letters of a word's finds stand in rows of one width, in the order of `lows`.
struct CellsAtWidth {
  std::vector<std::int32_t> rows;
  std::vector<std::int32_t> columns;
};

// A word's finds ready for the search: ordered by their lowest letter position.
struct PlacedWord {
  std::int32_t letters = 2;
  std::vector<SkipFind> finds;
  std::vector<std::int64_t> lows;  // lows[i]: the lowest position of finds[i]; increasing
  // cells[w - 1]: the lows' rows and columns in rows of w, for the widths placed (PlaceCells), so
  // that reading the finds near a key costs no division.
  std::vector<CellsAtWidth> cells;
};

PlacedWord PlaceWord(const WordFinds& word);

// Places the lowest letters of `word`'s finds in rows of every width from 1 to `widths`: two
// numbers for each find and width.
void PlaceCells(PlacedWord& word, std::int32_t widths);

struct Companion {
  SkipFind find;
  FindBox box;  // of the key and the companion together
};

// The companion of `key` (whose box at `width` is `key_box`) among `word`'s finds, if its box
// with the key has an area of at most `limit`; none when every find's box is larger.
//
// It never looks at every find. A find's lowest letter stands in the box with the key, so a find
// whose lowest letter lies in row r can have an area of at most `limit` only if its column lies
// within limit / (rows from the key's to r) columns of the key's: the search walks the rows
// outwards from the key's, each row's few candidate positions found by binary search, and stops
// on each side once the rows alone, times the key's columns, exceed the best area so far.
std::optional<Companion> CompanionOf(const PlacedWord& word, SkipFind key, const FindBox& key_box,
                                     std::int64_t width, std::int64_t limit);

// The companion of `key` if the box of `cluster` (which holds the key's box) and the companion
// together has an area of at most `limit`; none otherwise. Far cheaper than CompanionOf when the
// cluster is already large: only finds that can stand with it within the limit are looked at,
// then only finds at least as close to the key as the best of them.
std::optional<Companion> CompanionWithin(const PlacedWord& word, SkipFind key,
                                         const FindBox& key_box, const FindBox& cluster,
                                         std::int64_t width, std::int64_t limit);

}  // namespace quorel
