// SPDX-License-Identifier: GPL-3.0-or-later
#include "find_counts.h"

#include <string>
#include <vector>

#include "support/plain_numbers.h"
#include "text/letter_counts.h"

namespace quorel {

double ChanceOfFind(std::u16string_view letters, std::u16string_view target, bool fold_finals) {
  // Folding decides whether a final form and its regular letter share one count, both in `letters`
  // and in `target`.
  return LetterCounts(letters, fold_finals ? FinalForms::kFolded : FinalForms::kAsTheyStand)
      .ChanceOf(target);
}

void FindCounter::Begin(const Text& text, std::u16string_view target, TextRange searched) {
  // The chance is computed once per search, from the searched range's letters only, and used for
  // every skip's row.
  chance_ = ChanceOfFind(LettersIn(text.Letters(), searched), target, fold_finals_);
}

bool FindCounter::Take(const Find& find) {
  // Follow runs only with --compare; kept_ counts the finds kept at the skip being searched.
  if (comparison_ != nullptr && comparison_->Follow(find).kept) {
    ++kept_;
  }
  // Always true, so counting never stops the search early.
  return true;
}

void FindCounter::SkipDone(std::int32_t skip, std::int64_t start_positions, std::size_t finds) {
  // Expected finds = start positions × chance: 1000 start positions at a chance of 0.0001 give
  // 0.1. kept_ is reset for the next skip.
  rows_.push_back(Row{skip, finds, static_cast<double>(start_positions) * chance_, kept_});
  kept_ = 0;
}

void FindCounter::Write(OutputStream& out, bool complete) const {
  // Without a comparison the column is empty, so every row matches the three-column heading.
  const auto kept_column = [this](std::size_t kept) {
    std::string column;
    if (comparison_ != nullptr) {
      column.append("\t").append(std::to_string(kept));
    }
    return column;
  };
  std::size_t all_finds = 0;
  double all_expected = 0;
  std::size_t all_kept = 0;
  out.Write(comparison_ != nullptr ? "skip\tfinds\texpected\tkept\n" : "skip\tfinds\texpected\n");
  for (const Row& row : rows_) {
    out.Write(std::to_string(row.skip) + "\t" + std::to_string(row.finds) + "\t" +
              PlainDecimal(row.expected) + kept_column(row.kept) + "\n");
    all_finds += row.finds;
    all_expected += row.expected;
    all_kept += row.kept;
  }
  // The sums are gathered anyway but, for an interrupted run, replaced by kIncompleteRow.
  if (!complete) {
    out.Write(kIncompleteRow);
    return;
  }
  out.Write("all\t" + std::to_string(all_finds) + "\t" + PlainDecimal(all_expected) +
            kept_column(all_kept) + "\n");
}

}  // namespace quorel
