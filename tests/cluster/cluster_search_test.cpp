// SPDX-License-Identifier: GPL-3.0-or-later
// The cluster search against the definition written out here by brute force: every find, every
// width, every companion, with no pruning, on small texts made by the tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "cluster/cluster_matrix.h"
#include "cluster/cluster_search.h"
#include "matrix/matrix_text.h"
#include "random_text.h"
#include "study/control_text.h"
#include "study/p_value.h"
#include "study/study_texts.h"

namespace quorel {
namespace {

using test::Letter;
using test::RandomText;

// Ranges of skip magnitudes to search, min to max inclusive. With both set, each magnitude is also
// tried as a negative skip, which reads the text backwards.
struct Skips {
  int min = 1;
  int max = 1;
  bool both = false;
};

// --- The definition, by brute force ----------------------------------------------------------

std::vector<SkipFind> BruteFinds(std::u16string_view text, std::u16string_view word, Skips skips) {
  // Tries every skip and every 1-based start, and keeps those whose letters at start, start +
  // skip, ... all lie in the text and spell the word. Finds come out grouped by magnitude, the
  // forward skip before the backward one, then by start. For text "abab", word "ab" and skips {1,
  // 1, true}, skip 1 gives starts 1 and 3, then skip -1 gives start 3 (letters 3 and 2).
  const auto n = static_cast<long>(text.size());
  const auto k = static_cast<long>(word.size());
  std::vector<SkipFind> finds;
  for (long magnitude = skips.min; magnitude <= skips.max; ++magnitude) {
    for (const long skip : {magnitude, -magnitude}) {
      if (skip < 0 && !skips.both) {
        continue;
      }
      for (long start = 1; start <= n; ++start) {
        bool spells = true;
        for (long j = 0; j < k && spells; ++j) {
          const long x = start + j * skip;
          // The range test comes first, so && keeps a position before 1 or past the end from ever
          // being read.
          spells = x >= 1 && x <= n &&
                   text[static_cast<std::size_t>(x - 1)] == word[static_cast<std::size_t>(j)];
        }
        if (spells) {
          finds.push_back({static_cast<std::int32_t>(start), static_cast<std::int32_t>(skip)});
        }
      }
    }
  }
  return finds;
}

// Bounding box, in rows and columns, of cells when the text is laid out in rows of the given
// width: 1-based position x sits in row (x - 1) / width and column (x - 1) % width. The starting
// top and left exceed any row or column and bottom and right are below any, so the first Add sets
// all four. At width 5, positions 11, 16 and 21 give rows 2, 3 and 4, all in column 0.
struct Rect {
  long top = 1L << 40, bottom = -1, left = 1L << 40, right = -1;
  void Add(long x, long width) {
    top = std::min(top, (x - 1) / width);
    bottom = std::max(bottom, (x - 1) / width);
    left = std::min(left, (x - 1) % width);
    right = std::max(right, (x - 1) % width);
  }
  void Add(SkipFind find, long letters, long width) {
    for (long j = 0; j < letters; ++j) {
      Add(find.start + j * find.skip, width);
    }
  }
  // Inclusive rows times columns. The key at 11, 16, 21 with cells 17, 18, 22, 26 at width 5 spans
  // rows 2 to 5 and columns 0 to 2, so the area is 4 * 3 = 12.
  long Area() const { return (bottom - top + 1) * (right - left + 1); }
};

// A word's letter count with all its finds, as BruteFinds returns them.
struct BruteWord {
  long letters;
  std::vector<SkipFind> finds;
};

// One cluster as defined: the key find, the row width, the area of the box around the key find and
// all its companions, and one companion per other word, in the order of the other words.
struct BruteCluster {
  SkipFind key;
  long width = 0;
  long area = 0;
  std::vector<SkipFind> companions;
};

// The row widths tried for a key find are |skip| / n rounded, for n = 1 to 10, dropping zero and
// repeats, in the order first met and so from widest down. For skip 5 that gives 5, 3, 2, 1:
// lround rounds 2.5 up, and every n from 4 on gives 1.
std::vector<long> Widths(long skip) {
  std::vector<long> widths;
  for (int n = 1; n <= 10; ++n) {
    const long width = std::lround(static_cast<double>(std::labs(skip)) / n);
    if (width > 0 && std::find(widths.begin(), widths.end(), width) == widths.end()) {
      widths.push_back(width);
    }
  }
  return widths;
}

// Builds the cluster of one key find at one width. Each other word's companion is chosen against
// the key find alone, not against the box grown so far: it is the find whose box with the key has
// the smallest area. Returns nothing if any other word has no find besides the key find.
std::optional<BruteCluster> BruteClusterAt(SkipFind key, long key_letters,
                                           const std::vector<BruteWord>& others, long width) {
  BruteCluster cluster{key, width, 0, {}};
  Rect all;
  all.Add(key, key_letters, width);
  for (const BruteWord& word : others) {
    std::optional<std::tuple<long, long, long>> best;  // area, start, skip
    for (const SkipFind find : word.finds) {
      // Skipping the key find matters when an other word is the key word itself: the key find must
      // not be its own companion, and with no second find there is no cluster.
      if (find == key) {
        continue;
      }
      // A fresh box per candidate, holding only the key find and this find.
      Rect pair;
      pair.Add(key, key_letters, width);
      pair.Add(find, word.letters, width);
      // Lexicographic tuple comparison gives the tie order: smaller area, then smaller start, then
      // smaller skip.
      const std::tuple<long, long, long> rank{pair.Area(), find.start, find.skip};
      if (!best || rank < *best) {
        best = rank;
      }
    }
    if (!best) {
      return std::nullopt;
    }
    const SkipFind companion{static_cast<std::int32_t>(std::get<1>(*best)),
                             static_cast<std::int32_t>(std::get<2>(*best))};
    cluster.companions.push_back(companion);
    // The overall box grows by each chosen companion; its area, not the pairwise ones, becomes the
    // cluster's area.
    all.Add(companion, word.letters, width);
  }
  cluster.area = all.Area();
  return cluster;
}

// Every key find that has a cluster, at its best width, ranked.
std::vector<BruteCluster> BruteRanking(const BruteWord& key, const std::vector<BruteWord>& others) {
  // For each key find, keeps the width with the smallest cluster area. On equal areas it takes the
  // smaller width, which must be chosen explicitly because Widths lists wider widths first. Key
  // finds for which no width gives a cluster are dropped.
  std::vector<BruteCluster> ranked;
  for (const SkipFind find : key.finds) {
    std::optional<BruteCluster> best;
    for (const long width : Widths(find.skip)) {
      const std::optional<BruteCluster> at = BruteClusterAt(find, key.letters, others, width);
      if (at && (!best ||
                 std::make_pair(at->area, at->width) < std::make_pair(best->area, best->width))) {
        best = at;
      }
    }
    if (best) {
      ranked.push_back(*best);
    }
  }
  // The expected order is area, then |skip| of the key find, then start, then signed skip, then
  // width; the same order RanksBefore is tested for below.
  std::sort(ranked.begin(), ranked.end(), [](const BruteCluster& a, const BruteCluster& b) {
    return std::make_tuple(a.area, std::labs(a.key.skip), a.key.start, a.key.skip, a.width) <
           std::make_tuple(b.area, std::labs(b.key.skip), b.key.start, b.key.skip, b.width);
  });
  return ranked;
}

// --- The search under test ---------------------------------------------------------------------

struct Study {
  std::u16string text;
  std::u16string key;
  std::vector<std::u16string> others;
  Skips key_skips;
  Skips other_skips;

  // Collects the key's finds with its own skips and direction; the other words are always searched
  // both ways, whatever other_skips.both says.
  ClusterWords Words() const {
    return CollectClusterWords(text, key, {key_skips.min, key_skips.max, key_skips.both}, others,
                               {other_skips.min, other_skips.max, true});
  }
  // The brute-force counterpart of Words, forcing both directions for the other words in the same
  // way, so both sides search the same finds.
  std::vector<BruteCluster> Brute() const {
    BruteWord brute_key{static_cast<long>(key.size()), BruteFinds(text, key, key_skips)};
    std::vector<BruteWord> brute_others;
    for (const std::u16string& other : others) {
      Skips both = other_skips;
      both.both = true;
      brute_others.push_back({static_cast<long>(other.size()), BruteFinds(text, other, both)});
    }
    return BruteRanking(brute_key, brute_others);
  }
};

// Compares cluster by cluster in order: key find, width, area and companions. A size mismatch
// stops the comparison before any index is read.
void ExpectSame(const std::vector<Cluster>& found, const std::vector<BruteCluster>& expected) {
  ASSERT_EQ(found.size(), expected.size());
  for (std::size_t k = 0; k < found.size(); ++k) {
    SCOPED_TRACE("cluster " + std::to_string(k));
    EXPECT_EQ(found[k].key, expected[k].key);
    EXPECT_EQ(found[k].width, expected[k].width);
    EXPECT_EQ(found[k].Area(), expected[k].area);
    EXPECT_EQ(found[k].companions, expected[k].companions);
  }
}

// Checks every entry point of the search against the brute-force ranking of the same study.
void ExpectAsDefined(const Study& study) {
  const std::vector<BruteCluster> expected = study.Brute();
  EXPECT_FALSE(expected.empty());
  const ClusterWords words = study.Words();
  // Asking for five more clusters than exist shows the search returns every cluster and no extra
  // one.
  ExpectSame(BestClusters(words, expected.size() + 5), expected);
  for (const BruteCluster& cluster : expected) {
    // A limit equal to the cluster's area must still find it, and a limit one below must not, so
    // the limit is inclusive.
    const std::optional<Cluster> alone = ClusterOfKey(words, cluster.key, cluster.area);
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->Area(), cluster.area);
    EXPECT_FALSE(ClusterOfKey(words, cluster.key, cluster.area - 1));
  }
  // Shorter lists must be exact prefixes of the full ranking; min guards a ranking shorter than
  // three.
  for (const std::size_t top : {1, 3}) {
    const std::vector<BruteCluster> first(
        expected.begin(), expected.begin() + static_cast<long>(std::min(top, expected.size())));
    ExpectSame(BestClusters(words, top), first);
  }
  // BestClusterArea is the area of the top-ranked cluster, present exactly when some cluster
  // exists.
  const std::optional<std::int64_t> area = BestClusterArea(words);
  ASSERT_EQ(area.has_value(), !expected.empty());
  if (area) {
    EXPECT_EQ(*area, expected.front().area);
  }
}

// Small alphabets give many finds, many ties of area, and companions of every shape.
TEST(ClusterSearch, MatchesTheDefinitionOnRandomTexts) {
  struct Case {
    long length;
    int alphabet;
    std::u16string key;
    std::vector<std::u16string> others;
    Skips key_skips;
    Skips other_skips;
  };
  const std::u16string a{Letter(0)}, b{Letter(1)}, c{Letter(2)}, d{Letter(3)};
  // Key and other words get different skip ranges, and all but the first case search the key both
  // ways, so backward key finds are ranked against forward ones.
  const std::vector<Case> cases{
      {300, 3, a + b + c, {b + a, c + c}, {1, 12, false}, {1, 12, false}},
      {400, 4, a + b + c, {d + a, b + b + c, c + a}, {2, 15, true}, {1, 9, false}},
      {250, 2, a + b + a, {a + b + a}, {1, 20, true}, {1, 20, false}},  // the key word again
      {500, 4, a + b + c + d, {d + c, a + a}, {1, 40, true}, {3, 30, false}},
      {200, 3, a + a, {b + b, c + c, a + b}, {1, 6, true}, {1, 6, false}},
  };
  // Six seeds for each of the five cases: thirty texts in all.
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    for (const Case& one : cases) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", alphabet " + std::to_string(one.alphabet));
      ExpectAsDefined({RandomText(one.length, one.alphabet, seed), one.key, one.others,
                       one.key_skips, one.other_skips});
    }
  }
}

// The finds' cells placed beforehand for every width (PlaceCells) must change no cluster: the
// same search without them, on texts long enough that stretches are read through and rows walked.
TEST(ClusterSearch, PlacedCellsGiveTheSameClustersAsDividing) {
  const std::u16string a{Letter(0)}, b{Letter(1)}, c{Letter(2)}, d{Letter(3)};
  for (std::uint32_t seed = 1; seed <= 4; ++seed) {
    const Study study{RandomText(4000, 4, seed),
                      a + b + c,
                      {d + a + b, c + c + d, b + d},
                      {2, 60, true},
                      {2, 60, false}};
    const ClusterWords placed = study.Words();
    // A copy whose other words lose their placed cells, so the same search runs without them.
    ClusterWords plain = placed;
    for (PlacedWord& word : plain.others) {
      // Without this check, an empty cells list on both sides would make the comparison prove
      // nothing.
      ASSERT_FALSE(word.cells.empty()) << "the search under test has no cells placed";
      word.cells.clear();
    }
    const std::vector<Cluster> expected = BestClusters(plain, 25);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(BestClusters(placed, 25), expected) << "seed " << seed;
    EXPECT_EQ(BestClusterArea(placed), BestClusterArea(plain)) << "seed " << seed;
    // Every seventh key find is checked at three limits: the best area, the largest area among the
    // listed clusters, and 4000.
    for (std::size_t k = 0; k < placed.key_finds.size(); k += 7) {
      for (const std::int64_t limit :
           {expected.front().Area(), expected.back().Area(), std::int64_t{4000}}) {
        ASSERT_EQ(ClusterOfKey(placed, placed.key_finds[k], limit),
                  ClusterOfKey(plain, plain.key_finds[k], limit))
            << "seed " << seed << ", key find " << k << ", limit " << limit;
      }
    }
  }
}

// A text of one filler letter the words lack, with the words' letters put in by hand.
struct Planted {
  std::u16string text;
  void Put(std::u16string_view word, long start, long skip) {
    for (std::size_t j = 0; j < word.size(); ++j) {
      // No bounds check is made: every position start + j * skip must lie between 1 and the text's
      // length. Put(key, 391, -7) writes 391, 384 and 377.
      text[static_cast<std::size_t>(start - 1 + static_cast<long>(j) * skip)] = word[j];
    }
  }
};

TEST(ClusterSearch, FindsAPlantedClusterAtItsWidth) {
  const std::u16string key{Letter(0), Letter(1), Letter(2)};
  const std::u16string near{Letter(3), Letter(4)};
  const std::u16string far{Letter(5), Letter(6)};
  // Four hundred letters of a filler no word contains, so finds can come only from planted
  // letters.
  Planted planted{std::u16string(400, Letter(20))};
  planted.Put(key, 11, 5);    // 11, 16, 21: rows 2 to 4 of width 5, column 0
  planted.Put(near, 17, 1);   // 17, 18: row 3, columns 1 and 2
  planted.Put(near, 300, 1);  // a farther find of the same word
  planted.Put(far, 22, 4);    // 22, 26: rows 4 and 5, column 1 at width 5
  planted.Put(key, 391, -7);  // the key read backwards, far from the others
  const Study study{planted.text, key, {near, far}, {1, 10, true}, {1, 10, false}};
  ExpectAsDefined(study);
  const std::vector<Cluster> best = BestClusters(study.Words(), 10);
  // Only the two planted key finds exist and both have companions, so there are exactly two
  // clusters. The one read backwards at 391 ranks second, its companions lying far away.
  ASSERT_EQ(best.size(), 2U);
  EXPECT_EQ(best[0].key, (SkipFind{11, 5}));
  EXPECT_EQ(best[0].width, 5);
  EXPECT_EQ(best[0].Area(), 4 * 3);  // rows 2 to 5, columns 0 to 2
  EXPECT_EQ(best[0].companions, (std::vector<SkipFind>{{17, 1}, {22, 4}}));
  EXPECT_EQ(best[1].key, (SkipFind{391, -7}));
}

TEST(ClusterSearch, TiesGoToTheSmallerSkipThenStart) {
  const std::u16string key{Letter(0), Letter(1)};
  const std::u16string other{Letter(2), Letter(3)};
  Planted planted{std::u16string(300, Letter(20))};
  // Three key finds, each with a companion in the same shape beside it: equal areas.
  planted.Put(key, 100, 3);
  // Each companion starts one after its key find with the same skip, so at width 3 each pair fills
  // a 2 by 2 box: key 100, 103 in column 0 of rows 33 and 34, companion 101, 104 in column 1.
  planted.Put(other, 101, 3);
  planted.Put(key, 40, 3);
  planted.Put(other, 41, 3);
  planted.Put(key, 200, -3);
  planted.Put(other, 201, -3);
  const Study study{planted.text, key, {other}, {1, 5, true}, {1, 5, false}};
  ExpectAsDefined(study);
  const std::vector<Cluster> best = BestClusters(study.Words(), 3);
  ASSERT_EQ(best.size(), 3U);
  // With area and |skip| equal, start decides: 40, then 100, then 200. The backward find comes
  // last only because its start is largest.
  EXPECT_EQ(best[0].Area(), best[2].Area());
  EXPECT_EQ(best[0].key, (SkipFind{40, 3}));
  EXPECT_EQ(best[1].key, (SkipFind{100, 3}));
  EXPECT_EQ(best[2].key, (SkipFind{200, -3}));
}

// The ranking of clusters: the smaller area, then the smaller |skip| of the key find whichever
// its direction, then the smaller start, then the skip, then the width.
TEST(ClusterSearch, RanksByAreaThenSkipsMagnitudeThenStart) {
  // Builds a cluster directly, without a search. The box spans rows 0 to rows - 1 and columns 0 to
  // 2, so its area is 3 * rows: 6 for two rows, 9 for three.
  const auto cluster = [](std::int32_t start, std::int32_t skip, std::int64_t rows,
                          std::int32_t width = 10) {
    Cluster c;
    c.key = {start, skip};
    c.width = width;
    c.box = FindBox{0, rows - 1, 0, 2};
    return c;
  };
  const struct {
    Cluster first;
    Cluster second;
    const char* why;
  } cases[] = {
      {cluster(500, 9, 2), cluster(40, 3, 3), "the smaller area"},
      {cluster(500, -9, 2), cluster(40, -3, 3), "the smaller area, skips backwards"},
      {cluster(200, -3, 3), cluster(40, 5, 3), "|-3| below 5"},
      {cluster(200, 3, 3), cluster(40, -5, 3), "3 below |-5|"},
      {cluster(40, -3, 3), cluster(200, -3, 3), "the same skip backwards: the smaller start"},
      {cluster(40, 3, 3), cluster(200, -3, 3), "the same |skip|: the smaller start"},
      {cluster(40, -3, 3), cluster(200, 3, 3), "the same |skip|: the smaller start, backwards"},
      {cluster(40, -3, 3), cluster(40, 3, 3), "the same start: the smaller skip"},
      {cluster(40, 3, 3, 8), cluster(40, 3, 3, 9), "the same find: the narrower rows"},
  };
  for (const auto& c : cases) {
    // Each pair is checked both ways, so RanksBefore must put the first before the second and
    // never the reverse.
    EXPECT_TRUE(RanksBefore(c.first, c.second)) << c.why;
    EXPECT_FALSE(RanksBefore(c.second, c.first)) << c.why;
  }
  // A cluster never ranks before itself.
  EXPECT_FALSE(RanksBefore(cluster(40, -3, 3), cluster(40, -3, 3)));
}

TEST(ClusterSearch, AWordWithoutAFindLeavesNoCluster) {
  const std::u16string key{Letter(0), Letter(1)};
  Planted planted{std::u16string(100, Letter(20))};
  planted.Put(key, 10, 2);
  const std::u16string missing{Letter(7), Letter(8)};
  // The key word has a find, but the other word's letters occur nowhere, so no key find gets a
  // companion and no cluster exists.
  EXPECT_TRUE(BestClusters(Study{planted.text, key, {missing}, {1, 5}, {1, 5}}.Words(), 5).empty());
  EXPECT_FALSE(BestClusterArea(Study{planted.text, key, {missing}, {1, 5}, {1, 5}}.Words()));
  // With the roles swapped, the key word has no finds at all, which also leaves no cluster.
  EXPECT_TRUE(BestClusters(Study{planted.text, missing, {key}, {1, 5}, {1, 5}}.Words(), 5).empty());
}

TEST(ClusterSearch, TheKeyFindIsNeverItsOwnCompanion) {
  const std::u16string key{Letter(0), Letter(1), Letter(2)};
  Planted planted{std::u16string(200, Letter(20))};
  // Positions 50, 54 and 58, the word's only find so far.
  planted.Put(key, 50, 4);
  // The key word as its own other word: its one find is the key find, so there is no companion.
  EXPECT_TRUE(BestClusters(Study{planted.text, key, {key}, {1, 8}, {1, 8}}.Words(), 5).empty());
  // A second find becomes the companion of the first and the first of the second.
  planted.Put(key, 60, 4);
  // The finds at 50 and 60 with skip 4 are the word's only finds, each the other's only possible
  // companion.
  const Study study{planted.text, key, {key}, {1, 8}, {1, 8}};
  ExpectAsDefined(study);
  const std::vector<Cluster> best = BestClusters(study.Words(), 5);
  ASSERT_EQ(best.size(), 2U);
  // Both clusters are 10 cells at width 2, with equal skips, so the smaller start, 50, ranks
  // first.
  EXPECT_EQ(best[0].companions, (std::vector<SkipFind>{{60, 4}}));
  EXPECT_EQ(best[1].companions, (std::vector<SkipFind>{{50, 4}}));
}

// The figures of a cluster's matrix are the matrix legend's: every (start, skip) pair, both
// directions, whose letters all fall in the box, times the product of the letter shares. A word
// with more finds in the box than a legend lists is counted whole.
void ExpectFiguresAsDefined(const std::u16string& text, const Cluster& cluster,
                            const std::u16string& key, const std::vector<std::u16string>& others) {
  // Checks one cluster's figures against a count made straight from the definition: every nonzero
  // skip from -n to n and every start, for the key word first and then the other words.
  const MatrixText matrix_text(text);
  const std::vector<MarkedWord> figures = ClusterFigures(matrix_text, cluster, key, others);
  ASSERT_EQ(figures.size(), others.size() + 1);
  // True when position x lies in the text and its cell, at the cluster's width, lies inside the
  // cluster's box.
  const auto in_box = [&](long x) {
    const long row = (x - 1) / cluster.width;
    const long column = (x - 1) % cluster.width;
    return x >= 1 && x <= static_cast<long>(text.size()) && row >= cluster.box.first_row &&
           row <= cluster.box.last_row && column >= cluster.box.first_column &&
           column <= cluster.box.last_column;
  };
  std::vector<std::u16string> words{key};
  words.insert(words.end(), others.begin(), others.end());
  for (std::size_t w = 0; w < words.size(); ++w) {
    const std::u16string& word = words[w];
    long fitting = 0;
    long count = 0;
    // Skip 0 is passed over by the inner loop's condition. Trying every skip at every start costs
    // about 2n² pairs per word, kept affordable by texts of 200 and 240 letters.
    for (long skip = -static_cast<long>(text.size()); skip <= static_cast<long>(text.size());
         ++skip) {
      for (long start = 1; skip != 0 && start <= static_cast<long>(text.size()); ++start) {
        bool fits = true;
        bool spells = true;
        // The loop ends at the first letter outside the box, so a pair counts as fitting only when
        // all its letters are in the box, and spells only then.
        for (long j = 0; j < static_cast<long>(word.size()) && fits; ++j) {
          const long x = start + j * skip;
          fits = in_box(x);
          // fits is tested before the text is read, so a position outside the text is never
          // indexed.
          spells = spells && fits && text[static_cast<std::size_t>(x - 1)] == word[j];
        }
        fitting += fits ? 1 : 0;
        count += fits && spells ? 1 : 0;
      }
    }
    // The chance of a find at one fitting pair is the product of each letter's share of the whole
    // text, a repeated letter counted each time.
    double chance = 1;
    for (const char16_t letter : word) {
      chance *= static_cast<double>(std::count(text.begin(), text.end(), letter)) /
                static_cast<double>(text.size());
    }
    SCOPED_TRACE("word " + std::to_string(w));
    EXPECT_EQ(figures[w].word, word);
    // Count is the full number of spelled finds in the box, while the listed finds stop at
    // kListedFinds.
    EXPECT_EQ(figures[w].Count(), count);
    EXPECT_EQ(static_cast<long>(figures[w].finds.size()),
              std::min(count, static_cast<long>(kListedFinds)));
    EXPECT_EQ(figures[w].fitting_starts, fitting);
    // Expected is fitting pairs times chance, and R is log10 of its reciprocal, both checked to
    // within 1e-9.
    EXPECT_NEAR(figures[w].Expected(), static_cast<double>(fitting) * chance, 1e-9);
    EXPECT_NEAR(figures[w].R(), std::log10(1 / (static_cast<double>(fitting) * chance)), 1e-9);
  }
  EXPECT_GE(figures[0].Count(), 1);  // the key find itself
}

TEST(ClusterFigures, CountAndExpectedAsDefined) {
  // Two hundred forty letters of four kinds, short enough for the definition's every-skip count.
  const std::u16string text = RandomText(240, 4, 9);
  const std::u16string key{Letter(0), Letter(1)};
  const std::vector<std::u16string> others{{Letter(2), Letter(3)},
                                           {Letter(1), Letter(1), Letter(0)}};
  const Study study{text, key, others, {2, 9, true}, {1, 9, false}};
  const std::vector<Cluster> best = BestClusters(study.Words(), 1);
  ASSERT_EQ(best.size(), 1U);
  ExpectFiguresAsDefined(text, best.front(), key, others);
}

// Two letters only: a wide box holds dozens of finds of each word.
TEST(ClusterFigures, AWordWithManyFindsInTheBoxIsCountedWhole) {
  // Two letters in 200 make each two-letter word common, so a box of the whole text holds more
  // finds than are listed.
  const std::u16string text = RandomText(200, 2, 4);
  const std::u16string key{Letter(0), Letter(1), Letter(0)};
  const std::vector<std::u16string> others{{Letter(1), Letter(1)}, {Letter(0), Letter(1)}};
  const Study study{text, key, others, {5, 9, false}, {1, 9, false}};
  const std::vector<Cluster> best = BestClusters(study.Words(), 1);
  ASSERT_EQ(best.size(), 1U);
  // The best cluster is small; the same cluster with a box of the whole text holds more.
  Cluster wide = best.front();
  // Rows 0 to the last row and every column of the width make the box cover every position of the
  // text; at width 7 that is rows 0 to 28.
  wide.box.first_row = 0;
  wide.box.last_row = (static_cast<std::int64_t>(text.size()) - 1) / wide.width;
  wide.box.first_column = 0;
  wide.box.last_column = wide.width - 1;
  ExpectFiguresAsDefined(text, wide, key, others);
  // Figure 1 belongs to the first other word, which is past the listed limit yet counted whole.
  EXPECT_GT(ClusterFigures(MatrixText(text), wide, key, others)[1].Count(),
            static_cast<std::int64_t>(kListedFinds));
}

// The key word and as many other words as a matrix marks: each has its figures.
TEST(ClusterFigures, EveryWordUpToTheMatrixLimitHasItsFigures) {
  const std::u16string text = RandomText(240, 4, 9);
  const std::u16string key{Letter(0), Letter(1)};
  std::vector<std::u16string> others;
  // Builds kMaxOtherWords - 1 two-letter other words, first letter k % 4 and second k / 4 % 4, so
  // with the key the study has kMaxOtherWords words.
  for (std::size_t k = 0; k + 1 < kMaxOtherWords; ++k) {
    others.push_back({Letter(static_cast<int>(k % 4)), Letter(static_cast<int>(k / 4 % 4))});
  }
  const Study study{text, key, others, {2, 9, true}, {1, 9, false}};
  const std::vector<Cluster> best = BestClusters(study.Words(), 1);
  ASSERT_EQ(best.size(), 1U);
  ExpectFiguresAsDefined(text, best.front(), key, others);
}

// The p-value of a cluster study on `text`: each control repeats the whole search.
double ClusterP(const Study& study, int controls, std::uint64_t seed) {
  // The real text's best cluster area, set against the best area of each shuffled control.
  const ControlValue real = BestClusterArea(study.Words());
  ControlResults results;
  results.total = controls;
  const ControlSource source{study.text, ControlKind::kLetters, {}};
  // One buffer is refilled for each control; each control text depends on the seed and its index.
  std::u16string control;
  for (int index = 0; index < controls; ++index) {
    MakeControlText(source, seed, static_cast<std::uint64_t>(index), control);
    // Only the text changes: the words and skip ranges stay the study's.
    Study shuffled = study;
    shuffled.text = control;
    results.values.push_back({index, BestClusterArea(shuffled.Words())});
  }
  // Small areas are the extreme side, so the p-value is taken with kLess.
  return PValueOf(real, results, Extreme::kLess).p;
}

TEST(ClusterControls, APlantedClusterIsRareAmongShuffles) {
  const std::u16string key{Letter(0), Letter(1), Letter(2), Letter(3)};
  const std::u16string one{Letter(4), Letter(5), Letter(6)};
  const std::u16string two{Letter(7), Letter(8), Letter(9)};
  // Three thousand random letters of 17 kinds, with the key and its companions written over them
  // from 1200 on.
  Planted planted{RandomText(3000, 17, 5)};
  planted.Put(key, 1200, 9);
  planted.Put(one, 1201, 9);
  planted.Put(two, 1220, 1);  // rows of 9: a box of 4 rows x 5 columns
  const Study study{planted.text, key, {one, two}, {2, 30, true}, {1, 30, false}};
  // Ninety-nine shuffles of the letters, each searched in full.
  EXPECT_LE(ClusterP(study, 99, 1), 0.03);
}

TEST(ClusterControls, PIsSpreadOverRandomTexts) {
  const std::u16string key{Letter(0), Letter(1), Letter(2)};
  const std::u16string one{Letter(3), Letter(4)};
  const std::u16string two{Letter(5), Letter(6), Letter(2)};
  std::vector<double> ps;
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    // Twenty random texts with nothing planted. other_skips leaves both false, but other words are
    // searched both ways regardless.
    const Study study{RandomText(1500, 11, seed), key, {one, two}, {2, 25, true}, {1, 25}};
    ps.push_back(ClusterP(study, 19, seed));
  }
  // Under the null hypothesis p is about uniform on {1/20, ..., 1}: neither piled up at the
  // bottom nor at the top.
  const auto below = std::count_if(ps.begin(), ps.end(), [](double p) { return p <= 0.25; });
  const auto above = std::count_if(ps.begin(), ps.end(), [](double p) { return p > 0.75; });
  EXPECT_GE(below, 1);
  EXPECT_LE(below, 11);
  EXPECT_GE(above, 1);
  EXPECT_LE(above, 11);
}

}  // namespace
}  // namespace quorel
