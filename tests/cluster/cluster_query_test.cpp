// SPDX-License-Identifier: GPL-3.0-or-later
// A cluster query answered: the other words' skips, the words without a find and the verdict.
#include "cluster/cluster_query.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "random_text.h"
#include "study/study_texts.h"

namespace quorel {
namespace {

using test::Letter;
using test::RandomText;

TEST(ClusterQuery, OtherWordsTakeTheKeysSkipsUnlessGivenTheirOwnAlwaysBothWays) {
  struct Case {
    StudySkips key;
    std::optional<std::int32_t> min, max;
    StudySkips expected;
  };
  const std::vector<Case> cases = {
      {{2, 1000, false}, {}, {}, {2, 1000, true}}, {{2, 1000, true}, 5, {}, {5, 1000, true}},
      {{2, 10, false}, 50, {}, {50, 50, true}},  // at least the smallest given
      {{2, 1000, false}, {}, 40, {2, 40, true}},   {{2, 1000, false}, 3, 7, {3, 7, true}},
  };
  for (const Case& one : cases) {
    EXPECT_EQ(OtherWordSkips(one.key, one.min, one.max), one.expected);
  }
}

TEST(ClusterQuery, AnswersWithTheBestClustersOrNamesEveryWordWithoutAFind) {
  const std::u16string a{Letter(0)}, b{Letter(1)}, c{Letter(2)}, d{Letter(3)}, z{Letter(9)};
  const std::u16string text = RandomText(3000, 4, 5);
  const StudySkips key_skips{2, 60, false};
  const ClusterStudyWords found{a + b + c, key_skips, {d + a, c + d}, OtherWordSkips(key_skips)};
  const ClusterAnswer answer = AnswerClusterQuery(text, found, 5);
  EXPECT_EQ(answer.verdict, ClusterVerdict::kClusters);
  EXPECT_EQ(answer.clusters, BestClusters(found.In(text), 5));
  EXPECT_FALSE(answer.clusters.empty());
  EXPECT_GT(answer.key_finds, 0);

  // A letter the text lacks: the key and the second other word have no find.
  const ClusterStudyWords missing{z + a, key_skips, {d + a, c + z}, OtherWordSkips(key_skips)};
  const ClusterAnswer none = AnswerClusterQuery(text, missing, 5);
  EXPECT_EQ(none.verdict, ClusterVerdict::kWordWithoutFind);
  EXPECT_TRUE(none.key_without_find);
  EXPECT_EQ(none.others_without_find, std::vector<std::size_t>{1});
  EXPECT_TRUE(none.clusters.empty());

  std::stop_source stop;
  stop.request_stop();
  EXPECT_EQ(AnswerClusterQuery(text, found, 5, stop.get_token()).verdict, ClusterVerdict::kStopped);
}

}  // namespace
}  // namespace quorel
