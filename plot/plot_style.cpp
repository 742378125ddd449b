// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/plot_style.h"

#include <QChar>

#include "matrix_draw/hebrew_family.h"

namespace quorel {

// The style hint asks Qt for a sans-serif face if none of the listed families can be used.
QFont PlotFont(int pixels, QFont::Weight weight) {
  QFont font(FirstHebrewFamily({"Nachlieli CLM", "DejaVu Sans", "Liberation Sans", "FreeSans"}));
  font.setPixelSize(pixels);
  font.setWeight(weight);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

QString PlotText(const std::string& text) {
  // U+200E, the left-to-right mark, sets the line's direction to left to right whatever its first
  // letter is.
  return QChar(0x200E) + QString::fromStdString(text);
}

}  // namespace quorel
