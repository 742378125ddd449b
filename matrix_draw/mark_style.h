// SPDX-License-Identifier: GPL-3.0-or-later
// How each word's marks look. The colours are Okabe and Ito's, which readers with red-green
// colour blindness (deuteranopia, protanopia) can tell apart: the find has orange, which no
// other word gets; the other words take the six others in turn, and once those are used, the
// same six again under a pattern of its own for each round, so that no two words of a matrix
// (31 at most besides the find) look alike.
#pragma once

#include <QColor>
#include <QRectF>
#include <Qt>
#include <cstddef>

class QPainter;

namespace quorel {

struct MarkStyle {
  QColor colour;                         // full strength: outlines, patterns, the legend's frame
  QColor fill;                           // the cell's light fill: colour at 60 % over white, opaque
  Qt::BrushStyle pattern = Qt::NoBrush;  // drawn over the fill in `colour`, or none
};

// The style of words[k]'s marks (0: the find).
MarkStyle MarkStyleOf(std::size_t word);

// Fills `area` (a cell, a band of it or a legend swatch) in the style of words[k].
void FillMark(QPainter& painter, const QRectF& area, std::size_t word);

}  // namespace quorel
