// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/histogram_drawing.h"

#include <QFontMetricsF>
#include <QPen>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "plot/plot_style.h"
#include "support/plain_numbers.h"

namespace quorel {
namespace {

// "0.001" for powers of ten a reader takes in at a glance, "1e-12" beyond.
QString PowerOfTen(int exponent) {
  // Exponents from −4 to 6 are written with PlainDecimal. Outside that range the label is written
  // like "1e8" or "1e-12".
  if (exponent >= -4 && exponent <= 6) {
    return PlotText(PlainDecimal(std::pow(10.0, exponent), 1));
  }
  return QStringLiteral("1e%1").arg(exponent);
}

// Holds references to the painter and the panel, so it must not outlive the PaintHistogram call
// that makes it. It needs at least one bar, since front() and back() are read.
class PanelPainter {
 public:
  PanelPainter(QPainter& painter, const PlotPanel& panel, QRectF bars_area)
      : painter_(painter), panel_(panel), area_(bars_area) {
    // Ends of the axis in scaled units. For a logarithmic panel with bars from 0.001 to 100, low_
    // is −3 and high_ is 2.
    low_ = Scale(panel.bars.front().low);
    high_ = Scale(panel.bars.back().high);
    for (const PlotBar& bar : panel.bars) {
      tallest_ = std::max(tallest_, bar.count);
    }
    // The tallest count is at least 1, so Height never divides by zero. It includes the none bar's
    // count, so that bar fits the same scale.
    tallest_ = std::max({tallest_, panel.without_value, std::int64_t{1}});
  }

  void Paint() {
    PaintBars();
    PaintAxes();
    PaintMark();
  }

 private:
  double Scale(double value) const { return panel_.logarithmic ? std::log10(value) : value; }
  qreal X(double value) const {
    // Linear in scaled units. With low_ at −3, high_ at 2 and a width of 500, the value 1 gives
    // log10 of 0 and lands 3 / 5 × 500 = 300 pixels from the left.
    return area_.left() + (Scale(value) - low_) / (high_ - low_) * area_.width();
  }
  qreal Height(std::int64_t count) const {
    return static_cast<qreal>(count) / static_cast<qreal>(tallest_) * area_.height();
  }
  QRectF NoneBar() const {
    // Sits in the room HistogramArea reserved right of the bars, from 0.3 to 0.8 of that room. It
    // has zero height until its caller sets the top.
    return QRectF(area_.right() + kPlotNoneRoom * 0.3, area_.bottom(), kPlotNoneRoom * 0.5, 0);
  }

  void PaintBars() {
    painter_.setPen(QPen(kPlotBarColour.darker(140), 0.8));
    painter_.setBrush(kPlotBarColour);
    for (const PlotBar& bar : panel_.bars) {
      // Bars with a count of 0 are skipped, so no flat outline is drawn for them.
      if (bar.count > 0) {
        const qreal left = X(bar.low);
        const qreal height = Height(bar.count);
        painter_.drawRect(QRectF(left, area_.bottom() - height, X(bar.high) - left, height));
      }
    }
    if (panel_.without_value > 0) {
      QRectF none = NoneBar();
      none.setTop(area_.bottom() - Height(panel_.without_value));
      painter_.drawRect(none);
    }
  }

  void PaintAxes() {
    painter_.setPen(QPen(Qt::black, 1));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawLine(area_.bottomLeft(), area_.bottomRight());
    painter_.drawLine(area_.bottomLeft(), area_.topLeft());
    painter_.setFont(PlotFont(10));
    const QFontMetricsF metrics(painter_.font());
    // The count axis is labelled only with 0 and the tallest count, each ending 6 pixels left of
    // the axis.
    const QString most = QString::number(tallest_);
    painter_.drawText(QPointF(area_.left() - 6 - metrics.horizontalAdvance(most),
                              area_.top() + metrics.ascent() / 2),
                      most);
    painter_.drawText(
        QPointF(area_.left() - 6 - metrics.horizontalAdvance(QStringLiteral("0")), area_.bottom()),
        QStringLiteral("0"));
    painter_.drawLine(QPointF(area_.left() - 3, area_.top()), QPointF(area_.left(), area_.top()));
    PaintTicks(metrics);
    if (panel_.without_value > 0) {
      const QRectF none = NoneBar();
      const QString label = PlotText(panel_.without_label);
      painter_.drawText(QPointF(none.center().x() - metrics.horizontalAdvance(label) / 2,
                                area_.bottom() + metrics.height() + 2),
                        label);
    }
  }

  // Labels under the axis, as many as fit without overlapping.
  void PaintTicks(const QFontMetricsF& metrics) {
    std::vector<std::pair<double, QString>> ticks;
    // A logarithmic axis gets a tick at each whole power of ten between low_ and high_. A linear
    // axis gets one at each bar's low end, plus the last high end unless values are whole numbers.
    if (panel_.logarithmic) {
      for (auto exponent = static_cast<int>(std::ceil(low_));
           exponent <= static_cast<int>(std::floor(high_)); ++exponent) {
        ticks.emplace_back(std::pow(10.0, exponent), PowerOfTen(exponent));
      }
    } else {
      for (const PlotBar& bar : panel_.bars) {
        ticks.emplace_back(bar.low, PlotText(PlainDecimal(bar.low, 1)));
      }
      if (!panel_.whole_numbers) {
        ticks.emplace_back(panel_.bars.back().high,
                           PlotText(PlainDecimal(panel_.bars.back().high, 1)));
      }
    }
    // Greedy skipping: each drawn label reserves space up to its right edge plus 8 pixels. With
    // labels 20 wide at x = 100 and x = 115, the first reserves space up to 118. The second would
    // start at 105, so it is skipped.
    qreal free_from = -1e9;
    for (const auto& [value, label] : ticks) {
      // A whole number's label stands under the middle of its unit.
      const qreal x = panel_.whole_numbers ? X(value + 0.5) : X(value);
      const qreal width = metrics.horizontalAdvance(label);
      if (x - width / 2 < free_from) {
        continue;
      }
      painter_.drawLine(QPointF(x, area_.bottom()), QPointF(x, area_.bottom() + 3));
      painter_.drawText(QPointF(x - width / 2, area_.bottom() + metrics.height() + 2), label);
      free_from = x + width / 2 + 8;
    }
  }

  void PaintMark() {
    qreal x = 0;
    // The mark goes at the text's value. Without one, it goes on the none bar if there is one, and
    // otherwise at the right end of the axis.
    if (panel_.real) {
      x = X(*panel_.real + (panel_.whole_numbers ? 0.5 : 0.0));
    } else if (panel_.without_value > 0) {
      x = NoneBar().center().x();
    } else {
      x = area_.right();
    }
    painter_.setPen(QPen(kPlotRealColour, 2.5));
    painter_.drawLine(QPointF(x, area_.bottom() + 4), QPointF(x, area_.top() - 4));
    painter_.setFont(PlotFont(12, QFont::Bold));
    const QFontMetricsF metrics(painter_.font());
    const QString label = PlotText(panel_.real_label);
    const qreal width = metrics.horizontalAdvance(label);
    // Beside the mark, on the side with room.
    const qreal left = x + 6 + width <= kPlotWidth - 4 ? x + 6 : x - 6 - width;
    // On white, so that the bars under it do not hide it.
    painter_.fillRect(QRectF(left - 2, area_.top(), width + 4, metrics.height()),
                      QColor(255, 255, 255, 220));
    painter_.drawText(QPointF(left, area_.top() + metrics.ascent()), label);
  }

  QPainter& painter_;
  const PlotPanel& panel_;
  QRectF area_;
  double low_ = 0;
  double high_ = 1;
  std::int64_t tallest_ = 1;
};

}  // namespace

QRectF HistogramArea(const PlotPanel& panel, qreal top) {
  // Room for the none bar is taken from the width only when there are values of none, so NoneBar
  // lands inside the picture.
  const qreal none_room = panel.without_value > 0 ? kPlotNoneRoom : 0;
  return QRectF(kPlotMargin + kPlotAxisRoom, top,
                kPlotWidth - 2 * kPlotMargin - kPlotAxisRoom - none_room, kPlotBarsHeight);
}

void PaintHistogram(QPainter& painter, const PlotPanel& panel, const QRectF& bars_area) {
  // Bars, then axes, then the mark, so the mark and its label lie on top.
  PanelPainter(painter, panel, bars_area).Paint();
}

}  // namespace quorel
