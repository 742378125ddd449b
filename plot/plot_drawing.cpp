// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/plot_drawing.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "matrix_draw/hebrew_family.h"
#include "picture/picture_bytes.h"
#include "support/plain_numbers.h"

namespace quorel {
namespace {

constexpr qreal kWidth = 760;
constexpr qreal kMargin = 24;
constexpr qreal kAxisRoom = 56;     // left of the bars, for the counts
constexpr qreal kNoneRoom = 70;     // right of the bars, for the values of none
constexpr qreal kBarsHeight = 190;  // the tallest bar
constexpr qreal kPanelGap = 18;
const QColor kBarColour(0x9d, 0xb4, 0xcc);
const QColor kRealColour(0xc0, 0x1c, 0x28);

// Fonts sized in pixels, so the picture measures the same in an image, in SVG and in PDF.
QFont PixelFont(int pixels, QFont::Weight weight = QFont::Normal) {
  QFont font(FirstHebrewFamily({"Nachlieli CLM", "DejaVu Sans", "Liberation Sans", "FreeSans"}));
  font.setPixelSize(pixels);
  font.setWeight(weight);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

// A line of text, read left to right even when it starts with a Hebrew word.
QString Text(const std::string& text) {
  return QChar(0x200E) + QString::fromStdString(text);
}

// Qt's own messages, but the one about its runtime folder, which an offscreen drawing never
// uses.
void ForwardQtMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
  if (!message.startsWith(QLatin1String("QStandardPaths:"))) {
    std::fprintf(stderr, "quorel: Qt: %s\n", message.toLocal8Bit().constData());
  }
}

// Qt draws only with a QGuiApplication; a program without one gets one on the offscreen
// platform, made once and kept to the end (destroying it at exit would outlive Qt's globals).
void MakeOffscreenToolkit() {
  if (QGuiApplication::instance() != nullptr) {
    return;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(ForwardQtMessage);
  static int argc = 1;
  static char name[] = "quorel";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);  // NOLINT: kept to the end of the program on purpose
}

// "0.001" for powers of ten a reader takes in at a glance, "1e-12" beyond.
QString PowerOfTen(int exponent) {
  if (exponent >= -4 && exponent <= 6) {
    return Text(PlainDecimal(std::pow(10.0, exponent), 1));
  }
  return QStringLiteral("1e%1").arg(exponent);
}

class PanelPainter {
 public:
  PanelPainter(QPainter& painter, const PlotPanel& panel, QRectF bars_area)
      : painter_(painter), panel_(panel), area_(bars_area) {
    low_ = Scale(panel.bars.front().low);
    high_ = Scale(panel.bars.back().high);
    for (const PlotBar& bar : panel.bars) {
      tallest_ = std::max(tallest_, bar.count);
    }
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
    return area_.left() + (Scale(value) - low_) / (high_ - low_) * area_.width();
  }
  qreal Height(std::int64_t count) const {
    return static_cast<qreal>(count) / static_cast<qreal>(tallest_) * area_.height();
  }
  QRectF NoneBar() const {
    return QRectF(area_.right() + kNoneRoom * 0.3, area_.bottom(), kNoneRoom * 0.5, 0);
  }

  void PaintBars() {
    painter_.setPen(QPen(kBarColour.darker(140), 0.8));
    painter_.setBrush(kBarColour);
    for (const PlotBar& bar : panel_.bars) {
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
    painter_.setFont(PixelFont(10));
    const QFontMetricsF metrics(painter_.font());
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
      const QString label = Text(panel_.without_label);
      painter_.drawText(QPointF(none.center().x() - metrics.horizontalAdvance(label) / 2,
                                area_.bottom() + metrics.height() + 2),
                        label);
    }
  }

  // Labels under the axis, as many as fit without overlapping.
  void PaintTicks(const QFontMetricsF& metrics) {
    std::vector<std::pair<double, QString>> ticks;
    if (panel_.logarithmic) {
      for (auto exponent = static_cast<int>(std::ceil(low_));
           exponent <= static_cast<int>(std::floor(high_)); ++exponent) {
        ticks.emplace_back(std::pow(10.0, exponent), PowerOfTen(exponent));
      }
    } else {
      for (const PlotBar& bar : panel_.bars) {
        ticks.emplace_back(bar.low, Text(PlainDecimal(bar.low, 1)));
      }
      if (!panel_.whole_numbers) {
        ticks.emplace_back(panel_.bars.back().high, Text(PlainDecimal(panel_.bars.back().high, 1)));
      }
    }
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
    if (panel_.real) {
      x = X(*panel_.real + (panel_.whole_numbers ? 0.5 : 0.0));
    } else if (panel_.without_value > 0) {
      x = NoneBar().center().x();
    } else {
      x = area_.right();
    }
    painter_.setPen(QPen(kRealColour, 2.5));
    painter_.drawLine(QPointF(x, area_.bottom() + 4), QPointF(x, area_.top() - 4));
    painter_.setFont(PixelFont(12, QFont::Bold));
    const QFontMetricsF metrics(painter_.font());
    const QString label = Text(panel_.real_label);
    const qreal width = metrics.horizontalAdvance(label);
    // Beside the mark, on the side with room.
    const qreal left = x + 6 + width <= kWidth - 4 ? x + 6 : x - 6 - width;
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

struct Layout {
  qreal title_height = 0;
  qreal incomplete_height = 0;
  qreal panel_heading = 0;  // a panel's title and verdict
  qreal panel_height = 0;
  qreal caption_line = 0;
  QSizeF size;
};

Layout LayoutOf(const StudyPlot& plot) {
  Layout layout;
  layout.title_height = QFontMetricsF(PixelFont(16, QFont::Bold)).height() + 8;
  layout.incomplete_height =
      plot.incomplete.empty() ? 0 : QFontMetricsF(PixelFont(13, QFont::Bold)).height() + 6;
  layout.panel_heading = 2 * QFontMetricsF(PixelFont(13)).height() + 10;
  layout.panel_height =
      layout.panel_heading + kBarsHeight + QFontMetricsF(PixelFont(10)).height() + 8 + kPanelGap;
  layout.caption_line = QFontMetricsF(PixelFont(12)).height() + 2;
  const qreal height = kMargin + layout.title_height + layout.incomplete_height +
                       layout.panel_height * static_cast<qreal>(plot.panels.size()) +
                       layout.caption_line * static_cast<qreal>(plot.caption.size()) + kMargin;
  layout.size = QSizeF(kWidth, std::ceil(height));
  return layout;
}

// "INCOMPLETE" across the panel, large and pale, so no one takes the picture for a whole study.
void PaintIncompleteStamp(QPainter& painter, const QRectF& panel) {
  painter.save();
  painter.setPen(QColor(0xc0, 0x1c, 0x28, 90));
  painter.setFont(PixelFont(64, QFont::Bold));
  painter.translate(panel.center());
  painter.rotate(-12);
  const QString stamp = QStringLiteral("INCOMPLETE");
  const QFontMetricsF metrics(painter.font());
  painter.drawText(QPointF(-metrics.horizontalAdvance(stamp) / 2, metrics.ascent() / 2), stamp);
  painter.restore();
}

void PaintPlot(QPainter& painter, const StudyPlot& plot, const Layout& layout) {
  painter.fillRect(QRectF(QPointF(0, 0), layout.size), Qt::white);
  painter.setRenderHint(QPainter::Antialiasing);
  qreal y = kMargin;
  painter.setPen(Qt::black);
  painter.setFont(PixelFont(16, QFont::Bold));
  painter.drawText(QPointF(kMargin, y + QFontMetricsF(painter.font()).ascent()), Text(plot.title));
  y += layout.title_height;
  if (!plot.incomplete.empty()) {
    painter.setPen(kRealColour);
    painter.setFont(PixelFont(13, QFont::Bold));
    painter.drawText(QPointF(kMargin, y + QFontMetricsF(painter.font()).ascent()),
                     Text(plot.incomplete));
    y += layout.incomplete_height;
  }
  for (const PlotPanel& panel : plot.panels) {
    painter.setPen(Qt::black);
    painter.setFont(PixelFont(13, QFont::Bold));
    const QFontMetricsF heading(painter.font());
    painter.drawText(QPointF(kMargin, y + heading.ascent()), Text(panel.title));
    painter.setFont(PixelFont(13));
    painter.drawText(QPointF(kMargin, y + heading.height() + heading.ascent()),
                     Text(panel.verdict));
    const qreal top = y + layout.panel_heading;
    const qreal none_room = panel.without_value > 0 ? kNoneRoom : 0;
    const QRectF area(kMargin + kAxisRoom, top, kWidth - 2 * kMargin - kAxisRoom - none_room,
                      kBarsHeight);
    if (!panel.bars.empty()) {
      PanelPainter(painter, panel, area).Paint();
    }
    if (!plot.incomplete.empty()) {
      PaintIncompleteStamp(painter, area);
    }
    y += layout.panel_height;
  }
  painter.setPen(QColor(0x30, 0x30, 0x30));
  painter.setFont(PixelFont(12));
  const qreal ascent = QFontMetricsF(painter.font()).ascent();
  for (const std::string& line : plot.caption) {
    painter.drawText(QPointF(kMargin, y + ascent), Text(line));
    y += layout.caption_line;
  }
}

}  // namespace

std::optional<std::string> PlotDrawingRefusal() {
  return std::nullopt;
}

Expected<std::string> StudyPlotBytes(const StudyPlot& plot, PictureFormat format) {
  MakeOffscreenToolkit();
  const Layout layout = LayoutOf(plot);
  const PictureSheet sheet{layout.size, Text(plot.title), Text(PlotBarsDescription(plot))};
  const QByteArray bytes = PictureBytes(
      sheet, [&](QPainter& painter) { PaintPlot(painter, plot, layout); }, format);
  if (bytes.isEmpty()) {
    return Unexpected(std::string("the picture could not be drawn"));
  }
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace quorel
