// SPDX-License-Identifier: GPL-3.0-or-later
// A study's result as a picture: what its p-value is made of. Each panel is a histogram of the
// values the study compared the real text with (the control texts', the re-pairings'), the real
// text's value marked on it and the rank and p-value written beside; the caption says what was
// studied. The description is plain data; plot_drawing.h draws it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quorel {

// The values from `low` up to `high`: below `high`, or up to it for the last bar of a panel.
struct PlotBar {
  double low = 0;
  double high = 0;
  std::int64_t count = 0;

  friend bool operator==(const PlotBar&, const PlotBar&) = default;
};

struct PlotPanel {
  std::string title;               // what the values are, e.g. "finds in each control text"
  bool logarithmic = false;        // bars and axis on a scale of log10 (values above 0)
  bool whole_numbers = false;      // a bar holds low..high-1; a value is marked mid-way in its unit
  std::vector<PlotBar> bars;       // left to right, each bar's high the next one's low
  std::int64_t without_value = 0;  // values of none, shown as a bar apart
  std::string without_label;       // what such a value means, e.g. "no pair"
  std::optional<double> real;      // the real text's value, marked; none when it has none
  std::string real_label;          // e.g. "the text: 12"
  std::string verdict;             // e.g. "rank 3 of 65, p = 0.04615"
};

struct StudyPlot {
  std::string title;
  std::vector<PlotPanel> panels;
  std::vector<std::string> caption;  // lines under the panels: what was studied
  std::string incomplete;  // empty for a complete study; else what is missing, said on its face
};

// At most `most` bars of one whole width covering every value and `also` (the real value), each
// bar from a whole number up to (not including) the next bar's.
std::vector<PlotBar> WholeNumberBars(const std::vector<std::int64_t>& values,
                                     std::optional<std::int64_t> also, int most = 40);

// Values above 0 counted in tenths of a power of ten, then joined into at most `most` bars
// covering every value and `also`; few bins whatever the number of values. Values of 0 or less
// (which a scale of logarithms cannot show) are counted apart.
class LogHistogram {
 public:
  void Add(double value);
  std::int64_t NotPositive() const { return not_positive_; }
  std::vector<PlotBar> Bars(std::optional<double> also, int most = 40) const;

 private:
  std::map<std::int64_t, std::int64_t> tenths_;  // floor(10 log10 value) -> count
  std::int64_t not_positive_ = 0;
};

// Why a study's picture cannot be written to `file` (one sentence): its name gives no picture
// format (.svg, .png or .pdf). Nothing when it can.
std::optional<std::string> PlotNameRefusal(const std::string& file);

}  // namespace quorel
