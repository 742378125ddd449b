// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/cluster_search_job.h"

#include <QStringList>
#include <algorithm>

#include "cluster/cluster_query.h"
#include "matrix/matrix_plain_text.h"
#include "ui/matrix_data.h"

namespace quorel {
namespace {

// The words that have no find, named in one sentence.
QString WordsWithoutFind(const ClusterQuery& query, const ClusterAnswer& answer,
                         const StudySkips& key_skips, const StudySkips& other_skips) {
  // Gathers one clause per word without a find, the key first and then the other words in the
  // order `answer.others_without_find` gives them. The key is named with its own skips and the
  // other words with the both-ways skips they were searched at.
  QStringList missing;
  if (answer.key_without_find) {
    missing << QStringLiteral("%1 has no find at skips %2")
                   .arg(QString::fromStdString(WordAsWritten(query.key)), SkipsText(key_skips));
  }
  for (const std::size_t k : answer.others_without_find) {
    missing << QStringLiteral("%1 has no find at skips %2")
                   .arg(QString::fromStdString(WordAsWritten(query.others[k])),
                        SkipsText(other_skips));
  }
  // The clauses become a single sentence joined by "; ", for example "No cluster: X has no find at
  // skips 2..20; Y has no find at skips ±2..20."
  return QStringLiteral("No cluster: %1.").arg(missing.join(QStringLiteral("; ")));
}

}  // namespace

// With `both` set, min 2 and max 1000 give "±2..1000"; without it they give "2..1000".
QString SkipsText(const StudySkips& skips) {
  return QStringLiteral("%1%2..%3")
      .arg(skips.both ? QStringLiteral("\u00B1") : QString())
      .arg(skips.min)
      .arg(skips.max);
}

ClusterOutcome SearchClusters(const ClusterQuery& query, StudySkips key_skips,
                              std::stop_token stop) {
  ClusterOutcome outcome;
  std::shared_ptr<const MatrixData> data = query.data;
  // The data file is read only when the window has not loaded it yet. A read failure becomes the
  // outcome's failure, with no words, data or clusters set.
  if (!data) {
    Expected<std::shared_ptr<const MatrixData>, QString> loaded = LoadMatrixData(query.data_file);
    if (!loaded) {
      outcome.failure = loaded.error();
      return outcome;
    }
    data = std::move(*loaded);
  }
  const std::u16string_view letters = data->text->Folded();
  // The largest skip that still fits two letters of a find is the letter count less one, for
  // example 499 for 500 letters. Texts under two letters still give 1, and the result is capped to
  // fit int32.
  const auto largest = static_cast<std::int32_t>(
      std::min<std::size_t>(std::max<std::size_t>(letters.size(), 2) - 1, INT32_MAX));
  key_skips.max = std::min(key_skips.max, largest);
  // For example, a 3-letter text clips max to 2, so a min of 5 reaches nothing and the search
  // fails before it runs.
  if (key_skips.min > key_skips.max) {
    outcome.failure = QStringLiteral("The text has %1 letters: no skip reaches %2.")
                          .arg(letters.size())
                          .arg(key_skips.min);
    return outcome;
  }
  // The other words over the key's skips, both ways, as quorel-study cluster reads them.
  const StudySkips other_skips = OtherWordSkips(key_skips);
  // The words and data are recorded before the search, so they are kept even when the verdict
  // below sets a failure.
  outcome.words = {query.key, key_skips, query.others, other_skips};
  outcome.data = data;
  ClusterAnswer answer = AnswerClusterQuery(letters, outcome.words, kDefaultClusterTop, stop);
  outcome.key_finds = answer.key_finds;
  // A stop is a flag, not a failure: the clusters from the key finds looked at so far are still
  // returned.
  outcome.stopped = answer.verdict == ClusterVerdict::kStopped;
  if (answer.verdict == ClusterVerdict::kWordWithoutFind) {
    outcome.failure = WordsWithoutFind(query, answer, key_skips, other_skips);
  } else if (answer.verdict == ClusterVerdict::kOnlyOwnFinds) {
    outcome.failure =
        QStringLiteral("No cluster: an other word's only finds are the key word's own finds.");
  }
  // Whatever clusters the answer holds are moved out under every verdict, the failing ones
  // included.
  outcome.clusters = std::move(answer.clusters);
  return outcome;
}

}  // namespace quorel
