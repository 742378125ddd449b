// SPDX-License-Identifier: GPL-3.0-or-later
// The bars of a study's picture: every value in exactly one bar, the real value within them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "plot/study_plot.h"

namespace quorel {
namespace {

// Each value lies in the one bar whose range holds it, bars touch, and no bar is left over.
void ExpectBarsHold(const std::vector<PlotBar>& bars, const std::vector<double>& values,
                    std::optional<double> also) {
  ASSERT_FALSE(bars.empty());
  std::int64_t total = 0;
  for (std::size_t k = 0; k < bars.size(); ++k) {
    if (k > 0) {
      EXPECT_DOUBLE_EQ(bars[k].low, bars[k - 1].high);
    }
    std::int64_t inside = 0;
    for (const double value : values) {
      inside += value >= bars[k].low && value < bars[k].high ? 1 : 0;
    }
    EXPECT_EQ(bars[k].count, inside) << "bar " << k;
    total += bars[k].count;
  }
  EXPECT_EQ(total, static_cast<std::int64_t>(values.size()));
  if (also) {
    EXPECT_GE(*also, bars.front().low);
    EXPECT_LT(*also, bars.back().high);
  }
}

TEST(StudyPlotBars, WholeNumbersFallInOneBarEach) {
  struct Case {
    std::vector<std::int64_t> values;
    std::optional<std::int64_t> real;
    std::size_t bars;
  };
  const Case cases[] = {
      {{5, 5, 5}, 5, 1},                     // one value: one bar of width 1
      {{0, 1, 2, 3, 39}, std::nullopt, 40},  // 40 values wide: 40 bars
      {{0, 1, 2, 3, 40}, std::nullopt, 21},  // 41 wide: bars of 2
      {{1000, 1200, 1300}, 10, 40},          // the real value far below the controls
      {{}, 7, 1},                            // no control has a value
      {{1, 2, 3}, 50, 25},                   // the real value far above the controls
      {{0, 38}, 39, 40},                     // the real value one above the highest control
      {{1, 39}, 40, 40},                     // ... where it makes 40 bars of 1
      {{1, 40}, 41, 21},                     // ... and where it widens them to 2
      {{-3, 4}, -20, 25},                    // values below 0
  };
  for (const Case& c : cases) {
    const std::vector<PlotBar> bars = WholeNumberBars(c.values, c.real);
    EXPECT_EQ(bars.size(), c.bars);
    std::vector<double> values(c.values.begin(), c.values.end());
    ExpectBarsHold(bars, values, c.real ? std::optional<double>(*c.real) : std::nullopt);
  }
  EXPECT_TRUE(WholeNumberBars({}, std::nullopt).empty());
}

TEST(StudyPlotBars, LogarithmsCountEveryPositiveValueAndSetZerosApart) {
  LogHistogram histogram;
  std::vector<double> values;
  for (int k = 0; k < 5000; ++k) {
    values.push_back(std::pow(10.0, -0.003 * k - 0.00037));  // 1 down to 1e-15, off the edges
    histogram.Add(values.back());
  }
  histogram.Add(0);
  const std::vector<PlotBar> bars = histogram.Bars(3e-20);
  EXPECT_LE(bars.size(), 40U);
  EXPECT_EQ(histogram.NotPositive(), 1);
  ExpectBarsHold(bars, values, 3e-20);
}

// The bars reach the real value on either side of the values, and it is never counted in them.
TEST(StudyPlotBars, LogarithmsReachTheRealValueAboveOrBelow) {
  LogHistogram histogram;
  const std::vector<double> values = {1, 2.5, 10, 40, 99.9};
  for (const double value : values) {
    histogram.Add(value);
  }
  for (const double real : {1e9, 100.0, 1e-9, 0.99, 5.0}) {
    SCOPED_TRACE(real);
    const std::vector<PlotBar> bars = histogram.Bars(real);
    EXPECT_LE(bars.size(), 40U);
    ExpectBarsHold(bars, values, real);
  }
  // A real value alone, as when no re-pairing has one above 0, still gets its bar.
  const std::vector<PlotBar> alone = LogHistogram().Bars(0.5);
  ASSERT_EQ(alone.size(), 1U);
  ExpectBarsHold(alone, {}, 0.5);
  EXPECT_TRUE(LogHistogram().Bars(std::nullopt).empty());
}

TEST(StudyPlotBars, OnlyPictureNamesAreTaken) {
  for (const char* name : {"a.svg", "b.PNG", "dir/c.Pdf"}) {
    EXPECT_FALSE(PlotNameRefusal(name)) << name;
  }
  for (const char* name : {"a.txt", "svg", "a.svg.gz", ""}) {
    EXPECT_TRUE(PlotNameRefusal(name)) << name;
  }
}

}  // namespace
}  // namespace quorel
