// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/study_plot.h"

#include <algorithm>
#include <cmath>

#include "support/picture_format.h"

namespace quorel {

std::vector<PlotBar> WholeNumberBars(const std::vector<std::int64_t>& values,
                                     std::optional<std::int64_t> also, int most) {
  // With neither values nor a real value, nothing spans a range, so there are no bars.
  if (values.empty() && !also) {
    return {};
  }
  // The range starts at the real value when one is given, otherwise at the first value, and the
  // loop widens it.
  std::int64_t low = also.value_or(values.empty() ? 0 : values.front());
  std::int64_t high = low;
  for (const std::int64_t value : values) {
    low = std::min(low, value);
    high = std::max(high, value);
  }
  // The smallest whole width that covers low..high in `most` bars.
  const std::int64_t span = high - low + 1;
  // With low 3, high 12 and most 4: span 10, width 3, bars 4, so the bars are [3,6), [6,9), [9,12)
  // and [12,15). The value 12 lands in bar (12-3)/3 = 3.
  const std::int64_t width = (span + most - 1) / most;
  const std::int64_t bars = (span + width - 1) / width;
  std::vector<PlotBar> result(static_cast<std::size_t>(bars));
  for (std::int64_t k = 0; k < bars; ++k) {
    result[static_cast<std::size_t>(k)] = {static_cast<double>(low + k * width),
                                           static_cast<double>(low + (k + 1) * width), 0};
  }
  for (const std::int64_t value : values) {
    ++result[static_cast<std::size_t>((value - low) / width)].count;
  }
  return result;
}

void LogHistogram::Add(double value) {
  // NaN also fails this test, so it is counted as not positive.
  if (!(value > 0)) {
    ++not_positive_;
    return;
  }
  // For the value 50, 10·log10 50 is about 16.99, so it goes in tenth 16, which covers 10^1.6 to
  // 10^1.7 (about 39.8 to 50.1).
  ++tenths_[static_cast<std::int64_t>(std::floor(10 * std::log10(value)))];
}

std::vector<PlotBar> LogHistogram::Bars(std::optional<double> also, int most) const {
  std::optional<std::int64_t> low;
  std::optional<std::int64_t> high;
  if (!tenths_.empty()) {
    low = tenths_.begin()->first;
    high = tenths_.rbegin()->first;
  }
  // A real value of 0 or less cannot stand on this scale, so it does not widen the bars.
  if (also && *also > 0) {
    const auto tenth = static_cast<std::int64_t>(std::floor(10 * std::log10(*also)));
    low = std::min(low.value_or(tenth), tenth);
    high = std::max(high.value_or(tenth), tenth);
  }
  if (!low) {
    return {};
  }
  const std::int64_t span = *high - *low + 1;
  // The sizing is the same as WholeNumberBars, but over tenth keys, so adjacent tenths merge into
  // one bar.
  const std::int64_t width = (span + most - 1) / most;  // in tenths of a power of ten
  const std::int64_t bars = (span + width - 1) / width;
  std::vector<PlotBar> result(static_cast<std::size_t>(bars));
  for (std::int64_t k = 0; k < bars; ++k) {
    result[static_cast<std::size_t>(k)] = {
        std::pow(10.0, static_cast<double>(*low + k * width) / 10),
        std::pow(10.0, static_cast<double>(*low + (k + 1) * width) / 10), 0};
  }
  for (const auto& [tenth, count] : tenths_) {
    result[static_cast<std::size_t>((tenth - *low) / width)].count += count;
  }
  return result;
}

std::optional<std::string> PlotNameRefusal(const std::string& file) {
  if (PictureFormatOf(file)) {
    return std::nullopt;
  }
  // The sentence ends with the format hint, so the user sees which names are accepted.
  return "cannot tell the picture's format from the name \"" + file + "\"; " + kPictureFormatHint;
}

}  // namespace quorel
