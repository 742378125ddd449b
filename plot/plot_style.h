// SPDX-License-Identifier: GPL-3.0-or-later
// The measures, colours, fonts and text direction that a study's picture is drawn with, shared
// by its histograms and the words around them.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <string>

namespace quorel {

inline constexpr qreal kPlotWidth = 760;
inline constexpr qreal kPlotMargin = 24;
inline constexpr qreal kPlotAxisRoom = 56;     // left of the bars, for the counts
inline constexpr qreal kPlotNoneRoom = 70;     // right of the bars, for the values of none
inline constexpr qreal kPlotBarsHeight = 190;  // the tallest bar
inline constexpr qreal kPlotPanelGap = 18;
inline const QColor kPlotBarColour{0x9d, 0xb4, 0xcc};
inline const QColor kPlotRealColour{0xc0, 0x1c, 0x28};

// Fonts sized in pixels, so the picture measures the same in an image, in SVG and in PDF.
QFont PlotFont(int pixels, QFont::Weight weight = QFont::Normal);

// A line of text, read left to right even when it starts with a Hebrew word.
QString PlotText(const std::string& text);

}  // namespace quorel
