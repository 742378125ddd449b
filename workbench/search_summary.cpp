// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/search_summary.h"

#include <QStringList>

#include "support/plain_numbers.h"

namespace quorel {
namespace {

// The count is written with the noun "find" by CountOf.
QString Finds(std::int64_t count) {
  return QString::fromStdString(CountOf(count, "find"));
}

// FIRST STRONG ISOLATE and POP DIRECTIONAL ISOLATE keep a right-to-left word from reordering the
// text around it.
QString Isolated(const std::u16string& word) {
  return QStringLiteral("\u2068%1\u2069").arg(QString::fromStdU16String(word));
}

}  // namespace

// A search that did not finish gives only its last skip and its finds so far, with no chance
// figure. A finished one sums every word's tally and lists each word's share only when there is
// more than one tally.
QString SummaryLine(const std::vector<std::u16string>& words, const std::vector<WordTally>& tallies,
                    bool complete, const SearchProgress& progress) {
  if (!complete) {
    return QStringLiteral(
               "INCOMPLETE: stopped after skip %1, with %2 so far; nothing is said of "
               "chance for a search that did not finish.")
        .arg(progress.skip)
        .arg(Finds(progress.finds));
  }
  std::int64_t finds = 0;
  double expected = 0;
  QStringList each;
  // The loop is bounded by both sizes, so vectors of unequal length are never read past their end.
  for (std::size_t w = 0; w < tallies.size() && w < words.size(); ++w) {
    finds += tallies[w].finds;
    expected += tallies[w].expected;
    each << QStringLiteral("%1: %2, about %3")
                .arg(Isolated(words[w]), Finds(tallies[w].finds),
                     QString::fromStdString(PlainDecimal(tallies[w].expected)));
  }
  QString line = QStringLiteral("%1; about %2 expected by chance")
                     .arg(Finds(finds), QString::fromStdString(PlainDecimal(expected)));
  if (tallies.size() > 1) {
    line += QStringLiteral(" (%1)").arg(each.join(QStringLiteral("; ")));
  }
  return line;
}

QString ExpectedExplanation() {
  return QStringLiteral(
      "Expected by chance: at each skip, the start positions where the word fits in the letters "
      "searched, times the product of its letters' shares of those letters, summed over the "
      "skips, as quorel-search --count counts it. It is what letters in random order would give, "
      "not a test of this text.");
}

// The word part is shown only for more than one word, and progress.word is shown from 1.
QString ProgressLine(const std::vector<std::u16string>& words, const SearchProgress& progress,
                     std::int64_t min_skip, std::int64_t max_skip, std::int64_t elapsed_ms) {
  QString line;
  if (words.size() > 1) {
    line = QStringLiteral("Word %1 of %2 (%3) · ")
               .arg(progress.word + 1)
               .arg(words.size())
               .arg(Isolated(words[static_cast<std::size_t>(progress.word)]));
  }
  line += QStringLiteral("Skip %1 of %2..%3 · %4 so far")
              .arg(progress.skip)
              .arg(min_skip)
              .arg(max_skip)
              .arg(Finds(progress.finds));
  // The time left is the time per skip so far times the skips still to search. For example, 20000
  // ms for 40 of 200 skips gives 0.5 s × 160 = 80 s, rounded by adding 0.5. With no skip done yet,
  // or none left, there is no estimate.
  if (progress.skips_done > 0 && progress.skips_total > progress.skips_done) {
    const double left = static_cast<double>(elapsed_ms) / 1000.0 *
                        static_cast<double>(progress.skips_total - progress.skips_done) /
                        static_cast<double>(progress.skips_done);
    line += QStringLiteral(" · about %1 s left").arg(static_cast<qint64>(left + 0.5));
  }
  return line;
}

}  // namespace quorel
