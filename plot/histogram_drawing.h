// SPDX-License-Identifier: GPL-3.0-or-later
// One panel's histogram in a study's picture: the bars of the controls' values, a bar apart for
// the values of none, the axes with their counts and labels, and the mark of the text's value.
#pragma once

#include <QPainter>
#include <QRectF>

#include "plot/study_plot.h"

namespace quorel {

// Where the bars of `panel` stand when its histogram starts at `top`: room is left of them for
// the counts, and right of them for a bar of the values of none when there are any.
QRectF HistogramArea(const PlotPanel& panel, qreal top);

// Draws the histogram of `panel`, which has bars, in `bars_area`.
void PaintHistogram(QPainter& painter, const PlotPanel& panel, const QRectF& bars_area);

}  // namespace quorel
