// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_draw/mark_style.h"

#include <QPainter>
#include <array>

namespace quorel {
namespace {

// Okabe-Ito orange, the find's alone.
const QColor kFindColour(0xE6, 0x9F, 0x00);
// Okabe-Ito blue, bluish green, reddish purple, sky blue, vermillion and yellow.
const std::array<QColor, 6> kOtherColours = {QColor(0x00, 0x72, 0xB2), QColor(0x00, 0x9E, 0x73),
                                             QColor(0xCC, 0x79, 0xA7), QColor(0x56, 0xB4, 0xE9),
                                             QColor(0xD5, 0x5E, 0x00), QColor(0xF0, 0xE4, 0x42)};
// A round of the six colours for each: plain, then patterns that differ in direction.
const std::array<Qt::BrushStyle, 6> kRounds = {Qt::NoBrush,      Qt::BDiagPattern,
                                               Qt::FDiagPattern, Qt::HorPattern,
                                               Qt::VerPattern,   Qt::DiagCrossPattern};
constexpr double kFillStrength = 0.6;

QColor OverWhite(const QColor& colour) {
  const auto mix = [](int channel) {
    return static_cast<int>(kFillStrength * channel + (1 - kFillStrength) * 255 + 0.5);
  };
  return QColor(mix(colour.red()), mix(colour.green()), mix(colour.blue()));
}

}  // namespace

MarkStyle MarkStyleOf(std::size_t word) {
  if (word == 0) {
    return {kFindColour, OverWhite(kFindColour), Qt::NoBrush};
  }
  const std::size_t other = word - 1;
  const QColor colour = kOtherColours[other % kOtherColours.size()];
  return {colour, OverWhite(colour), kRounds[(other / kOtherColours.size()) % kRounds.size()]};
}

void FillMark(QPainter& painter, const QRectF& area, std::size_t word) {
  const MarkStyle style = MarkStyleOf(word);
  painter.fillRect(area, style.fill);
  if (style.pattern != Qt::NoBrush) {
    painter.fillRect(area, QBrush(style.colour, style.pattern));
  }
}

}  // namespace quorel
