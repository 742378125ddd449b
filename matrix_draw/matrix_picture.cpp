// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_draw/matrix_picture.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>

#include "matrix/matrix_plain_text.h"
#include "matrix_draw/hebrew_family.h"
#include "matrix_draw/logical_order.h"
#include "matrix_draw/mark_style.h"

namespace quorel {
namespace {

// Space in pixels kept around the picture. The title, the grid and the notes start this far from
// the left. The same amount is added again at the right and at the bottom of size_.
constexpr qreal kMargin = 16;
// Side of a square cell. The column label step comes from dividing a label's width by it.
constexpr qreal kCell = 26;
// Grids of 30 columns or fewer get their legend to the right of the grid. From 31 columns on, the
// legend goes below the grid.
constexpr std::int32_t kMostColumnsWithLegendBeside = 30;
// Notes wrap to at least this width, even in a narrow picture. A note wider than the picture then
// widens the picture, rather than being broken into many short lines.
constexpr qreal kNarrowestNotes = 560;

// fromStdString reads the bytes as UTF-8, so Hebrew words keep their letters.
QString FromUtf8(const std::string& text) {
  return QString::fromStdString(text);
}

// Fonts sized in pixels, so a picture measures the same on the screen, in an image and in SVG
// or PDF, whatever their resolution.
QFont PixelFont(const QString& family, int pixels, QFont::Weight weight = QFont::Normal) {
  // The sans-serif style hint guides Qt's choice of substitute when the family is not installed.
  QFont font(family);
  font.setPixelSize(pixels);
  font.setWeight(weight);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

// The title after the find's word.
QString TitleText(const Matrix& matrix) {
  // Needs at least one word, and a first word with at least one find, since front() is called on
  // both. Layout and PaintLegend both call this, so the text that is measured is the text that is
  // drawn.
  return FromUtf8(FindSummary(matrix.words.front().finds.front()));
}

// Draws a Hebrew word and then, apart from it, the text about it; returns where it ended.
void DrawWordAndText(QPainter& painter, QPointF at, const QString& word, const QString& text) {
  if (!word.isEmpty()) {
    painter.drawText(at, word);
    const QFontMetricsF metrics(painter.font());
    at.rx() += metrics.horizontalAdvance(word) + metrics.horizontalAdvance(QStringLiteral("  "));
  }
  painter.drawText(at, text);
}

// `note` broken at blanks into lines no wider than `width` (a longer word stands alone).
std::vector<QString> WrappedLines(const QString& note, const QFontMetricsF& metrics, qreal width) {
  std::vector<QString> lines;
  QString line;
  for (const QString& word : note.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
    // The width test is skipped while the line is empty, so a word wider than `width` becomes a
    // line on its own and overflows.
    if (!line.isEmpty() && metrics.horizontalAdvance(InLogicalOrder(longer)) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
  }
  // Keeps the last, unfinished line.
  if (!line.isEmpty()) {
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

// Needs a first word with a find. Lines come in this order: the find, then, for each further word,
// its count line, its explanation, up to kListedFinds finds and a remainder line, and finally the
// matrix summary.
std::vector<LegendLine> MatrixLegend(const Matrix& matrix) {
  std::vector<LegendLine> lines;
  const MarkedWord& own = matrix.words.front();
  // Colour 0 is the first word's mark, the same bit that PaintMarks frames with a circle.
  lines.push_back({FromUtf8(WordAsWritten(own.word)),
                   FromUtf8(FindSummary(own.finds.front())) + QStringLiteral(" (the find)"), 0,
                   false});
  for (std::size_t k = 1; k < matrix.words.size(); ++k) {
    const MarkedWord& word = matrix.words[k];
    // Colour k is the word's index in matrix.words. The legend swatch therefore matches the band
    // that PaintMarks fills for bit k of a cell.
    lines.push_back({FromUtf8(WordAsWritten(word.word)), FromUtf8(CountSummary(word)), k, false});
    lines.push_back({QString(), FromUtf8(ExpectedExplanation(word)), std::nullopt, true});
    const std::size_t listed = std::min(word.finds.size(), kListedFinds);
    for (std::size_t f = 0; f < listed; ++f) {
      lines.push_back({QString(), FromUtf8(FindSummary(word.finds[f])), std::nullopt, true});
    }
    // The test is on Count(), not on finds.size(). With Count() at 9 and three finds listed, the
    // extra line reads "and 6 more".
    if (word.Count() > static_cast<std::int64_t>(listed)) {
      lines.push_back(
          {QString(),
           QStringLiteral("and %1 more").arg(word.Count() - static_cast<std::int64_t>(listed)),
           std::nullopt, true});
    }
  }
  // The summary has no swatch and no indent.
  lines.push_back({QString(), FromUtf8(MatrixSummary(matrix)), std::nullopt, false});
  return lines;
}

// All positions are computed here once, at scale 1. PaintMatrix and CellAt only read them, so the
// picture must be drawn from the same matrix and notes.
MatrixPictureLayout::MatrixPictureLayout(const Matrix& matrix, const PictureNotes& notes)
    : column_count_(matrix.column_count), row_count_(matrix.row_count) {
  const QString family = FirstHebrewFamily(
      {"Taamey Frank CLM", "Frank Ruehl CLM", "David CLM", "DejaVu Sans", "FreeSans"});
  const QString text_family =
      FirstHebrewFamily({"Nachlieli CLM", "DejaVu Sans", "Liberation Sans", "FreeSans"});
  letter_font_ = PixelFont(family, 18);
  number_font_ = PixelFont(text_family, 10);
  text_font_ = PixelFont(text_family, 13);
  title_font_ = PixelFont(text_family, 15, QFont::Bold);
  cell_ = kCell;
  const QFontMetricsF numbers(number_font_);
  const QFontMetricsF text(text_font_);
  // Rounded up to whole pixels. A text height of 16 gives 16 × 1.3 = 20.8, which becomes 21.
  line_height_ = std::ceil(text.height() * 1.3);

  // PaintNumbers labels columns from first_column + 1 up to this number, so its width bounds every
  // column label.
  const std::int32_t widest_column = matrix.first_column + matrix.column_count;
  const qreal column_label = numbers.horizontalAdvance(QString::number(widest_column)) + 4;
  // A label 30 pixels wide needs 30 / 26 ≈ 1.15 cells, which rounds up to a step of 2. A step of 3
  // would then be raised to 5.
  column_label_step_ =
      std::max<std::int32_t>(1, static_cast<std::int32_t>(std::ceil(column_label / cell_)));
  // Steps of 1, 2, 5, 10, ... read more easily than steps of 3 or 7.
  for (const std::int32_t step : {1, 2, 5, 10, 20, 50, 100}) {
    // A step above 100 matches none of the values and keeps its computed value.
    if (step >= column_label_step_) {
      column_label_step_ = step;
      break;
    }
  }
  // Measured on row_count, the largest row number drawn. The extra 8 covers the 5-pixel offset
  // that PaintNumbers uses.
  const qreal row_label = numbers.horizontalAdvance(QString::number(matrix.row_count)) + 8;

  // The title's baseline lies one ascent below the margin, so the top of its letters meets the
  // margin.
  title_at_ = QPointF(kMargin, kMargin + QFontMetricsF(title_font_).ascent());
  // Room above the grid for the title, an 8-pixel gap, one line of column numbers and a 4-pixel
  // gap.
  const qreal grid_top = kMargin + QFontMetricsF(title_font_).height() + 8 + numbers.height() + 4;
  grid_ = QRectF(kMargin, grid_top, cell_ * matrix.column_count, cell_ * matrix.row_count);
  // A narrow grid has its legend beside it, a wide one below it.
  const bool beside = matrix.column_count <= kMostColumnsWithLegendBeside;
  // Beside the grid, the legend starts past the row labels plus two margins, level with the grid's
  // top. Below the grid, it starts 14 pixels under it at the left margin.
  legend_at_ = beside ? QPointF(grid_.right() + row_label + 2 * kMargin, grid_.top())
                      : QPointF(kMargin, grid_.bottom() + 14);

  // Width is the widest of: the grid with its row labels, the title line, each legend line and
  // each note line. Legend lines are all measured with the deeper two-cell indent.
  qreal width = grid_.right() + row_label;
  const QFontMetricsF title(title_font_);
  width = std::max(
      width, kMargin + title.horizontalAdvance(FromUtf8(WordAsWritten(matrix.words.front().word))) +
                 title.horizontalAdvance(QStringLiteral("  ")) +
                 title.horizontalAdvance(TitleText(matrix)));
  const std::vector<LegendLine> legend = MatrixLegend(matrix);
  for (const LegendLine& line : legend) {
    width = std::max(width, legend_at_.x() + 2 * cell_ + text.horizontalAdvance(line.word) +
                                text.horizontalAdvance(QStringLiteral("  ")) +
                                text.horizontalAdvance(line.text));
  }
  const qreal legend_bottom = legend_at_.y() + line_height_ * static_cast<qreal>(legend.size());
  // Notes start under whichever ends lower, the legend or the grid. The 10-pixel gap is added only
  // when there are notes.
  notes_at_ = QPointF(kMargin, std::max(legend_bottom, grid_.bottom()) + (notes.empty() ? 0 : 10));
  // Notes wrap to the width found so far, less the left margin, but never narrower than
  // kNarrowestNotes.
  const qreal notes_width = std::max(width - kMargin, kNarrowestNotes);
  for (const QString& note : notes) {
    for (QString& line : WrappedLines(note, text, notes_width)) {
      width = std::max(width, kMargin + text.horizontalAdvance(InLogicalOrder(line)));
      note_lines_.push_back(std::move(line));
    }
  }
  const qreal notes_bottom = notes_at_.y() + line_height_ * static_cast<qreal>(note_lines_.size());
  // Rounded up, so an image or page made at this size holds the whole drawing.
  size_ = QSizeF(std::ceil(width + kMargin), std::ceil(notes_bottom + kMargin));
}

// Mirrored: with 26-pixel cells, column 0 spans the grid's last 26 pixels at the right, and column
// 2 starts 78 pixels left of the right edge.
QRectF MatrixPictureLayout::CellRect(std::int32_t row, std::int32_t column) const {
  // Column 0, the row's first shown letter, stands at the right.
  return QRectF(grid_.right() - cell_ * (column + 1), grid_.top() + cell_ * row, cell_, cell_);
}

std::optional<std::pair<std::int32_t, std::int32_t>> MatrixPictureLayout::CellAt(
    QPointF point) const {
  // QRectF::contains counts the edges as inside.
  if (!grid_.contains(point)) {
    return std::nullopt;
  }
  // The casts truncate, which for these non-negative offsets is rounding down. A point 30 pixels
  // below the grid's top gives 30 / 26 ≈ 1.15, so row 1.
  const auto row = static_cast<std::int32_t>((point.y() - grid_.top()) / cell_);
  const auto column = static_cast<std::int32_t>((grid_.right() - point.x()) / cell_);
  // A point exactly on the left or bottom edge gives column_count or row_count, which this check
  // turns away.
  if (row < 0 || row >= row_count_ || column < 0 || column >= column_count_) {
    return std::nullopt;
  }
  return std::make_pair(row, column);
}

namespace {

// Each mark of a cell gets a band of the cell in its word's light colour; the find's letters
// are framed in its colour as well.
void PaintMarks(QPainter& painter, const QRectF& cell, std::uint32_t marks) {
  // The set bits of `marks` are collected from low to high. Bands are therefore stacked from the
  // top in word order. Only 32 words can be marked.
  std::vector<std::size_t> words;
  for (std::size_t k = 0; k < 32; ++k) {
    if ((marks >> k & 1u) != 0) {
      words.push_back(k);
    }
  }
  if (words.empty()) {
    return;
  }
  // Three marks in a 26-pixel cell give bands about 8.67 pixels tall.
  const qreal band = cell.height() / static_cast<qreal>(words.size());
  for (std::size_t k = 0; k < words.size(); ++k) {
    FillMark(painter,
             QRectF(cell.left(), cell.top() + band * static_cast<qreal>(k), cell.width(), band),
             words[k]);
  }
  // The bits are collected in rising order, so front() is 0 exactly when bit 0 is set. The circle
  // is drawn 2 pixels inside the cell, over the bands.
  if (words.front() == 0) {
    painter.setPen(QPen(MarkStyleOf(0).colour, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(cell.adjusted(2, 2, -2, -2));
  }
}

void PaintGrid(QPainter& painter, const Matrix& matrix, const MatrixPictureLayout& layout) {
  const QColor outside(0xEE, 0xEE, 0xEE);
  painter.setFont(layout.LetterFont());
  for (std::int32_t row = 0; row < matrix.row_count; ++row) {
    for (std::int32_t column = 0; column < matrix.column_count; ++column) {
      const MatrixCell& cell = matrix.At(row, column);
      const QRectF rect = layout.CellRect(row, column);
      // Cells at position 0 are filled grey and get no marks and no letter.
      if (cell.position == 0) {
        painter.fillRect(rect, outside);
        continue;
      }
      PaintMarks(painter, rect, cell.marks);
      // PaintMarks may leave the pen in the find's colour, so the pen is reset before each letter.
      // The letter is drawn after the bands and stays on top of them.
      painter.setPen(Qt::black);
      painter.drawText(rect, Qt::AlignCenter, QString(QChar(cell.letter)));
    }
  }
  // Grid lines come after every cell fill, so the fills cannot cover them. There are row_count + 1
  // horizontal lines and column_count + 1 vertical lines.
  painter.setPen(QPen(QColor(0xC8, 0xC8, 0xC8), 1));
  const QRectF grid = layout.Grid();
  for (std::int32_t row = 0; row <= matrix.row_count; ++row) {
    const qreal y = grid.top() + layout.CellSize() * row;
    painter.drawLine(QPointF(grid.left(), y), QPointF(grid.right(), y));
  }
  for (std::int32_t column = 0; column <= matrix.column_count; ++column) {
    const qreal x = grid.left() + layout.CellSize() * column;
    painter.drawLine(QPointF(x, grid.top()), QPointF(x, grid.bottom()));
  }
}

void PaintNumbers(QPainter& painter, const Matrix& matrix, const MatrixPictureLayout& layout) {
  painter.setFont(layout.NumberFont());
  painter.setPen(QColor(0x60, 0x60, 0x60));
  const qreal height = QFontMetricsF(layout.NumberFont()).height();
  const std::int32_t step = layout.ColumnLabelStep();
  for (std::int32_t column = 0; column < matrix.column_count; ++column) {
    const std::int32_t number = matrix.first_column + column + 1;
    // Column numbers count from 1. Column 0 is always labelled. With first_column at 7 and a step
    // of 5, the labels read 8, 10 and 15.
    if (number % step != 0 && column != 0) {
      continue;
    }
    const QRectF cell = layout.CellRect(0, column);
    // An 80-pixel box centred on the cell keeps a number wider than the cell centred. Its bottom
    // is 3 pixels above the grid.
    const QRectF label(cell.center().x() - 40, cell.top() - height - 3, 80, height);
    painter.drawText(label, Qt::AlignHCenter | Qt::AlignBottom, QString::number(number));
  }
  for (std::int32_t row = 0; row < matrix.row_count; ++row) {
    // Rows count from 1. Their numbers stand just right of column 0, which is the grid's right
    // edge.
    const QRectF cell = layout.CellRect(row, 0);
    const QRectF label(cell.right() + 5, cell.top(), 60, cell.height());
    painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, QString::number(row + 1));
  }
}

void PaintLegend(QPainter& painter, const Matrix& matrix, const MatrixPictureLayout& layout) {
  painter.setFont(layout.TitleFont());
  painter.setPen(Qt::black);
  DrawWordAndText(painter, layout.TitleAt(), FromUtf8(WordAsWritten(matrix.words.front().word)),
                  TitleText(matrix));
  painter.setFont(layout.TextFont());
  const QFontMetricsF metrics(layout.TextFont());
  // The swatch is 0.6 of a cell, centred in the height of its line.
  const qreal swatch = layout.CellSize() * 0.6;
  QPointF at = layout.LegendAt();
  for (const LegendLine& line : MatrixLegend(matrix)) {
    // The first cell of room holds the swatch. Indented lines start one cell further in, matching
    // the two-cell indent the layout measured.
    const qreal text_x = at.x() + (line.indented ? 2 * layout.CellSize() : layout.CellSize());
    if (line.colour) {
      const QRectF box(at.x(), at.y() + (layout.LineHeight() - swatch) / 2, swatch, swatch);
      FillMark(painter, box, *line.colour);
      painter.setPen(QPen(MarkStyleOf(*line.colour).colour, 1.5));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(box);
    }
    painter.setPen(line.indented ? QColor(0x40, 0x40, 0x40) : Qt::black);
    // Centres the text in its line. With a line height of 21, an ascent of 12 and a descent of 3,
    // the baseline is 15 pixels below the line's top.
    const qreal baseline =
        at.y() + (layout.LineHeight() + metrics.ascent() - metrics.descent()) / 2;
    DrawWordAndText(painter, QPointF(text_x, baseline), line.word, line.text);
    at.ry() += layout.LineHeight();
  }
  painter.setPen(Qt::black);
  at = layout.NotesAt();
  // The lines come already wrapped by the layout, so they fit the width it measured. They use the
  // text font still set on the painter.
  for (const QString& line : layout.NoteLines()) {
    const qreal baseline =
        at.y() + (layout.LineHeight() + metrics.ascent() - metrics.descent()) / 2;
    painter.drawText(QPointF(at.x(), baseline), InLogicalOrder(line));
    at.ry() += layout.LineHeight();
  }
}

}  // namespace

void PaintMatrix(QPainter& painter, const Matrix& matrix, const MatrixPictureLayout& layout) {
  // save() and restore() keep the render hints, pens, brushes and fonts set while painting from
  // reaching the caller's painter.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // The white fill goes first and the legend last. The drawing thus has its own background on any
  // device.
  painter.fillRect(QRectF(QPointF(0, 0), layout.Size()), Qt::white);
  PaintGrid(painter, matrix, layout);
  PaintNumbers(painter, matrix, layout);
  PaintLegend(painter, matrix, layout);
  painter.restore();
}

}  // namespace quorel
