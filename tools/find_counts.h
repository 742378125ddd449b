// SPDX-License-Identifier: GPL-3.0-or-later
// quorel-search --count: the number of finds per skip and in all, each beside the number that
// chance alone would give.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "align/find_comparison.h"
#include "search/find_sink.h"
#include "support/standard_output.h"

namespace quorel {

// The chance that the target stands at one start position of `letters`, those searched (the
// letters the data file held, or a range of them): the product, over the target's letters, of
// each letter's share of `letters` (its count / their number). With `fold_finals` a final form
// counts as its regular letter. The number expected at a skip is this times the skip's start
// positions whose letters all lie within the letters searched.
double ChanceOfFind(std::u16string_view letters, std::u16string_view target, bool fold_finals);

// The last row of an interrupted count, in place of "all".
inline constexpr char kIncompleteRow[] = "incomplete\tinterrupted before the last skip: no total\n";

class FindCounter final : public FindSink {
 public:
  explicit FindCounter(bool fold_finals = false, const FindComparison* comparison = nullptr)
      : fold_finals_(fold_finals), comparison_(comparison) {}

  void Begin(const Text& text, std::u16string_view target, TextRange searched) override;
  bool Take(const Find& find) override;
  void SkipDone(std::int32_t skip, std::int64_t start_positions, std::size_t finds) override;

  // A tab-separated table: the heading "skip finds expected", a row for every skip searched,
  // and the row "all" with the sums. With a comparison (--compare) a last column "kept" counts
  // the finds kept in the other text. A run that did not search every skip (`complete` false)
  // has no sums: its last row is kIncompleteRow, so that a script reading the last row, or the
  // row "all", cannot take the skips done for the whole range.
  void Write(OutputStream& out, bool complete) const;

 private:
  struct Row {
    std::int32_t skip;
    std::size_t finds;
    double expected;
    std::size_t kept;
  };
  bool fold_finals_;
  const FindComparison* comparison_;
  std::size_t kept_ = 0;  // at the skip being searched
  double chance_ = 0;
  std::vector<Row> rows_;
};

}  // namespace quorel
