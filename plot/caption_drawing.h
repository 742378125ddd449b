// SPDX-License-Identifier: GPL-3.0-or-later
// The words of a study's picture around its histograms: the title, the banner and the stamp of
// an incomplete study, each panel's title and verdict, and the caption lines; and the heights
// they and the panels take, which give the picture its size.
#pragma once

#include <QPainter>
#include <QRectF>
#include <QSizeF>

#include "plot/study_plot.h"

namespace quorel {

struct PlotLayout {
  qreal title_height = 0;
  qreal incomplete_height = 0;
  qreal panel_heading = 0;  // a panel's title and verdict
  qreal panel_height = 0;
  qreal caption_line = 0;
  QSizeF size;
};

PlotLayout LayoutOf(const StudyPlot& plot);

// The picture's title and, for an incomplete study, the banner saying what is missing; gives
// where the panels start.
qreal PaintTitle(QPainter& painter, const StudyPlot& plot, const PlotLayout& layout);

// A panel's title and verdict, from `top`.
void PaintPanelHeading(QPainter& painter, const PlotPanel& panel, qreal top);

// "INCOMPLETE" across the panel, large and pale, so no one takes the picture for a whole study.
void PaintIncompleteStamp(QPainter& painter, const QRectF& panel);

// The lines under the panels, from `top`.
void PaintCaption(QPainter& painter, const StudyPlot& plot, const PlotLayout& layout, qreal top);

}  // namespace quorel
