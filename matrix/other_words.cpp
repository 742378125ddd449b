// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix/other_words.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "scan/directional_scanner.h"

namespace quorel {
namespace {

bool LiesOnShownCells(const Layout& layout, const MatrixFind& find) {
  for (std::int32_t j = 0; j < find.length; ++j) {
    if (!layout.Shows(find.LetterPosition(j))) {
      return false;
    }
  }
  return true;
}

// Calls `on_find` with every find of `word` in both directions whose letters all lie on shown
// cells. The scan reads only the stretch of the text from the first shown cell to the last, at the
// skips that can fit: the way for rows shown whole, whose stretch is short.
template <typename OnFind>
void ScanStretch(const MatrixText& text, const Layout& layout, const std::u16string& word,
                 OnFind&& on_find) {
  const auto length = static_cast<std::int32_t>(word.size());
  const std::int64_t first = layout.FirstSearchedPosition();
  const std::int64_t last = layout.LastSearchedPosition();
  if (last - first + 1 < length) {
    return;
  }
  const std::u16string_view stretch = text.Folded().substr(
      static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
  const DirectionalScanner scanner(stretch, word);
  std::vector<std::int32_t> starts;
  const std::int64_t widest = (last - first) / (length - 1);
  for (std::int64_t magnitude = 1; magnitude <= widest; ++magnitude) {
    for (const std::int64_t skip : {-magnitude, magnitude}) {
      scanner.FindsAtSkip(static_cast<std::int32_t>(skip), starts);
      for (const std::int32_t start : starts) {
        const MatrixFind find{static_cast<std::int32_t>(skip),
                              static_cast<std::int32_t>(start + first - 1), length};
        if (LiesOnShownCells(layout, find)) {
          on_find(find);
        }
      }
    }
  }
}

// The finds of `word` among the start positions first, first + width, ..., last at `skip` and
// the opposite skip, read backwards: for rows wider than the columns shown, whose stretch can
// be the whole text while the shown cells are a few thousand.
template <typename OnFind>
void TestStarts(std::u16string_view folded, const std::u16string& word, std::int64_t skip,
                std::int64_t first, std::int64_t last, std::int64_t width, OnFind&& on_find) {
  const auto length = static_cast<std::int32_t>(word.size());
  for (std::int64_t start = first; start <= last; start += width) {
    bool forward = true;
    bool backward = true;
    for (std::int32_t j = 0; j < length && (forward || backward); ++j) {
      const char16_t letter = folded[static_cast<std::size_t>(start + j * skip - 1)];
      forward = forward && letter == word[static_cast<std::size_t>(j)];
      backward = backward && letter == word[static_cast<std::size_t>(length - 1 - j)];
    }
    if (forward) {
      on_find({static_cast<std::int32_t>(skip), static_cast<std::int32_t>(start), length});
    }
    if (backward) {
      on_find({static_cast<std::int32_t>(-skip),
               static_cast<std::int32_t>(start + (length - 1) * skip), length});
    }
  }
}

}  // namespace

// Marks the other words: their finds wholly inside the shown cells, and how many starts fit.
// One walk over the skips and start columns that fit counts the starts for every length and,
// for wide rows, tests the words there; rows shown whole are scanned instead.
void FindOtherWords(const MatrixText& text, const Layout& layout, std::vector<MarkedWord>& words,
                    const std::function<void(std::size_t, const MatrixFind&)>& mark) {
  std::vector<std::int32_t> lengths;
  for (const MarkedWord& word : words) {
    if (word.word.size() >= 2) {
      lengths.push_back(static_cast<std::int32_t>(word.word.size()));
    }
  }
  std::sort(lengths.begin(), lengths.end());
  lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
  std::map<std::int32_t, std::int64_t> fitting;
  const bool windowed = layout.Windowed();
  ForEachFittingRange(
      layout, lengths,
      [&](std::int32_t length, std::int64_t skip, std::int64_t first, std::int64_t last) {
        fitting[length] += (last - first) / layout.width + 1;
        if (windowed) {
          for (std::size_t k = 0; k < words.size(); ++k) {
            MarkedWord& word = words[k];
            if (static_cast<std::int32_t>(word.word.size()) == length) {
              TestStarts(text.Folded(), word.word, skip, first, last, layout.width,
                         [&](const MatrixFind& find) {
                           word.KeepFind(find);
                           mark(k, find);
                         });
            }
          }
        }
      });
  for (std::size_t k = 0; k < words.size(); ++k) {
    MarkedWord& word = words[k];
    if (word.word.size() < 2) {
      continue;
    }
    if (!windowed) {
      ScanStretch(text, layout, word.word, [&](const MatrixFind& find) {
        word.KeepFind(find);
        mark(k, find);
      });
    }
    // Each fitting start at a positive skip is one at the opposite skip too, read backwards.
    word.fitting_starts = 2 * fitting[static_cast<std::int32_t>(word.word.size())];
  }
}

}  // namespace quorel
