// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/caption_drawing.h"

#include <QFontMetricsF>
#include <QString>
#include <cmath>

#include "plot/plot_style.h"

namespace quorel {

// Heights come from the metrics of the fonts the painters use, so the layout matches the drawing.
// The banner takes no height when `incomplete` is empty. The total height is margin + title +
// banner + one panel height per panel + one caption line per line + margin, rounded up. The width
// is always kPlotWidth.
PlotLayout LayoutOf(const StudyPlot& plot) {
  PlotLayout layout;
  layout.title_height = QFontMetricsF(PlotFont(16, QFont::Bold)).height() + 8;
  layout.incomplete_height =
      plot.incomplete.empty() ? 0 : QFontMetricsF(PlotFont(13, QFont::Bold)).height() + 6;
  // Two lines at 13 pixels plus 10, for a panel's title and verdict.
  layout.panel_heading = 2 * QFontMetricsF(PlotFont(13)).height() + 10;
  // Below the heading: the bars, one line of 10-pixel tick labels, 8 pixels, and the gap to the
  // next panel.
  layout.panel_height = layout.panel_heading + kPlotBarsHeight +
                        QFontMetricsF(PlotFont(10)).height() + 8 + kPlotPanelGap;
  layout.caption_line = QFontMetricsF(PlotFont(12)).height() + 2;
  const qreal height = kPlotMargin + layout.title_height + layout.incomplete_height +
                       layout.panel_height * static_cast<qreal>(plot.panels.size()) +
                       layout.caption_line * static_cast<qreal>(plot.caption.size()) + kPlotMargin;
  layout.size = QSizeF(kPlotWidth, std::ceil(height));
  return layout;
}

// Steps y down by the same heights LayoutOf counted. The returned y is where the first panel must
// start.
qreal PaintTitle(QPainter& painter, const StudyPlot& plot, const PlotLayout& layout) {
  qreal y = kPlotMargin;
  painter.setPen(Qt::black);
  painter.setFont(PlotFont(16, QFont::Bold));
  // Baseline at y plus the ascent, so the letters' top sits at y.
  painter.drawText(QPointF(kPlotMargin, y + QFontMetricsF(painter.font()).ascent()),
                   PlotText(plot.title));
  y += layout.title_height;
  if (!plot.incomplete.empty()) {
    painter.setPen(kPlotRealColour);
    painter.setFont(PlotFont(13, QFont::Bold));
    painter.drawText(QPointF(kPlotMargin, y + QFontMetricsF(painter.font()).ascent()),
                     PlotText(plot.incomplete));
    y += layout.incomplete_height;
  }
  return y;
}

void PaintPanelHeading(QPainter& painter, const PlotPanel& panel, qreal top) {
  painter.setPen(Qt::black);
  painter.setFont(PlotFont(13, QFont::Bold));
  const QFontMetricsF heading(painter.font());
  painter.drawText(QPointF(kPlotMargin, top + heading.ascent()), PlotText(panel.title));
  painter.setFont(PlotFont(13));
  // The verdict's baseline is one bold-heading height below the title's.
  painter.drawText(QPointF(kPlotMargin, top + heading.height() + heading.ascent()),
                   PlotText(panel.verdict));
}

// save() and restore() undo the translation, rotation, pen and font. The translucent red (alpha
// 90) lets the panel show through.
void PaintIncompleteStamp(QPainter& painter, const QRectF& panel) {
  painter.save();
  painter.setPen(QColor(0xc0, 0x1c, 0x28, 90));
  painter.setFont(PlotFont(64, QFont::Bold));
  painter.translate(panel.center());
  // Qt turns positive angles clockwise on screen, so −12 degrees lifts the text towards its right
  // end.
  painter.rotate(-12);
  const QString stamp = QStringLiteral("INCOMPLETE");
  const QFontMetricsF metrics(painter.font());
  // Shifting left by half the advance and down by half the ascent puts the word's middle near the
  // panel's centre.
  painter.drawText(QPointF(-metrics.horizontalAdvance(stamp) / 2, metrics.ascent() / 2), stamp);
  painter.restore();
}

void PaintCaption(QPainter& painter, const StudyPlot& plot, const PlotLayout& layout, qreal top) {
  painter.setPen(QColor(0x30, 0x30, 0x30));
  painter.setFont(PlotFont(12));
  const qreal ascent = QFontMetricsF(painter.font()).ascent();
  qreal y = top;
  for (const std::string& line : plot.caption) {
    painter.drawText(QPointF(kPlotMargin, y + ascent), PlotText(line));
    // Steps by caption_line, the same step LayoutOf counted for each caption line.
    y += layout.caption_line;
  }
}

}  // namespace quorel
