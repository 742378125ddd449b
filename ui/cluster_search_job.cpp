// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/cluster_search_job.h"

#include <QStringList>
#include <algorithm>

#include "matrix/matrix_plain_text.h"
#include "ui/matrix_data.h"

namespace quorel {
namespace {

// The words that have no find, named in one sentence; empty when every word has one.
QString WordsWithoutFind(const ClusterQuery& query, const ClusterWords& words,
                         const StudySkips& key_skips, const StudySkips& other_skips) {
  QStringList missing;
  if (words.key_finds.empty()) {
    missing << QStringLiteral("%1 has no find at skips %2")
                   .arg(QString::fromStdString(WordAsWritten(query.key)), SkipsText(key_skips));
  }
  for (std::size_t k = 0; k < words.others.size(); ++k) {
    if (words.others[k].finds.empty()) {
      missing << QStringLiteral("%1 has no find at skips %2")
                     .arg(QString::fromStdString(WordAsWritten(query.others[k])),
                          SkipsText(other_skips));
    }
  }
  return missing.isEmpty()
             ? QString()
             : QStringLiteral("No cluster: %1.").arg(missing.join(QStringLiteral("; ")));
}

}  // namespace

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
  if (!data) {
    Expected<std::shared_ptr<const MatrixData>, QString> loaded = LoadMatrixData(query.data_file);
    if (!loaded) {
      outcome.failure = loaded.error();
      return outcome;
    }
    data = std::move(*loaded);
  }
  const std::u16string_view letters = data->text->Folded();
  const auto largest = static_cast<std::int32_t>(
      std::min<std::size_t>(std::max<std::size_t>(letters.size(), 2) - 1, INT32_MAX));
  key_skips.max = std::min(key_skips.max, largest);
  if (key_skips.min > key_skips.max) {
    outcome.failure = QStringLiteral("The text has %1 letters: no skip reaches %2.")
                          .arg(letters.size())
                          .arg(key_skips.min);
    return outcome;
  }
  // The other words over the key's skips, both ways, as quorel-study cluster reads them.
  const StudySkips other_skips{key_skips.min, key_skips.max, true};
  outcome.words = {query.key, key_skips, query.others, other_skips};
  outcome.data = data;
  const ClusterWords words = outcome.words.In(letters);
  outcome.key_finds = static_cast<std::int64_t>(words.key_finds.size());
  outcome.failure = WordsWithoutFind(query, words, key_skips, other_skips);
  if (!outcome.failure.isEmpty()) {
    return outcome;
  }
  outcome.clusters = BestClusters(words, kDefaultClusterTop, stop);
  outcome.stopped = stop.stop_requested();
  if (outcome.clusters.empty() && !outcome.stopped) {
    outcome.failure =
        QStringLiteral("No cluster: an other word's only finds are the key word's own finds.");
  }
  return outcome;
}

}  // namespace quorel
