// SPDX-License-Identifier: GPL-3.0-or-later
// What the matrix window's marks and lines look like to a reader: every word's marks unlike the
// find's and each other's, also to readers with red-green colour blindness; the word of a cell
// named on hover; and lines that mix Hebrew with numbers and Latin shown in the order written.
#include <gtest/gtest.h>

#include <QGlyphRun>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <array>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "matrix/matrix_plain_text.h"
#include "matrix_draw/logical_order.h"
#include "matrix_draw/mark_style.h"
#include "matrix_draw/matrix_picture.h"
#include "tests/ui/matrix_window_fixture.h"
#include "text/utf.h"

namespace quorel::test {
namespace {

// --- Colours as a reader with or without red-green colour blindness sees them ---------------

using Matrix3 = std::array<std::array<double, 3>, 3>;
// Machado, Oliveira and Fernandes (2009), full severity, on linear RGB.
const Matrix3 kSeen = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
const Matrix3 kDeuteranopia = {{{0.367322, 0.860646, -0.227968},
                                {0.280085, 0.672501, 0.047413},
                                {-0.011820, 0.042940, 0.968881}}};
const Matrix3 kProtanopia = {{{0.152286, 1.052583, -0.204868},
                              {0.114503, 0.786281, 0.099216},
                              {-0.003882, -0.048116, 1.051998}}};

double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// CIELAB (D65) of `colour` as seen through `vision`.
std::array<double, 3> LabSeen(const QColor& colour, const Matrix3& vision) {
  const std::array<double, 3> rgb = {Linear(colour.redF()), Linear(colour.greenF()),
                                     Linear(colour.blueF())};
  std::array<double, 3> seen{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      seen[i] += vision[i][j] * rgb[j];
    }
    seen[i] = std::clamp(seen[i], 0.0, 1.0);
  }
  const double x = (0.4124 * seen[0] + 0.3576 * seen[1] + 0.1805 * seen[2]) / 0.95047;
  const double y = 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
  const double z = (0.0193 * seen[0] + 0.1192 * seen[1] + 0.9505 * seen[2]) / 1.08883;
  const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// How far apart two colours look (CIE 1976 delta E) through `vision`.
double Apart(const QColor& a, const QColor& b, const Matrix3& vision) {
  const std::array<double, 3> p = LabSeen(a, vision);
  const std::array<double, 3> q = LabSeen(b, vision);
  return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

constexpr std::size_t kMarks = kMaxOtherWords + 1;  // the find and every other word
// Below this many units of delta E two light fills are hard to tell apart in a small cell.
constexpr double kLeastApart = 8;

TEST(MatrixMarks, EveryWordLooksUnlikeTheFindAndEveryOtherWordToEveryReader) {
  const MarkStyle find = MarkStyleOf(0);
  std::set<std::pair<QRgb, int>> looks;
  for (std::size_t k = 0; k < kMarks; ++k) {
    const MarkStyle style = MarkStyleOf(k);
    SCOPED_TRACE(k);
    EXPECT_TRUE(looks.insert({style.fill.rgb(), style.pattern}).second) << "a look used twice";
    if (k > 0) {
      EXPECT_NE(style.colour, find.colour);
      EXPECT_NE(style.fill, find.fill);
    }
    EXPECT_EQ(style.fill.alpha(), 255);  // opaque: bands never mix into a third colour
  }
  // The first words are told apart by colour alone; words sharing a pattern (and the find,
  // against all) by colour as every reader sees it.
  for (std::size_t k = 1; k <= 6; ++k) {
    EXPECT_EQ(MarkStyleOf(k).pattern, Qt::NoBrush) << k;
  }
  for (const auto& [vision, name] :
       {std::pair{kSeen, "full colour vision"}, std::pair{kDeuteranopia, "deuteranopia"},
        std::pair{kProtanopia, "protanopia"}}) {
    for (std::size_t k = 0; k < kMarks; ++k) {
      for (std::size_t l = k + 1; l < kMarks; ++l) {
        const MarkStyle a = MarkStyleOf(k);
        const MarkStyle b = MarkStyleOf(l);
        if (k == 0 || a.pattern == b.pattern) {
          EXPECT_GE(Apart(a.fill, b.fill, vision), kLeastApart)
              << "words " << k << " and " << l << " under " << name;
        }
      }
    }
  }
}

// --- Lines in the order written ------------------------------------------------------------

bool IsHebrew(QChar c) {
  return c.unicode() >= 0x0590 && c.unicode() <= 0x05FF;
}

// The left edge of the glyph of the character at `index`.
double GlyphLeft(const QTextLayout& layout, int index) {
  const QList<QGlyphRun> runs = layout.glyphRuns(index, 1);
  double left = 1e9;
  for (const QGlyphRun& run : runs) {
    left = std::min(left, run.boundingRect().left());
  }
  return left;
}

// Whether `layout`, laid out on one line, shows `text` (what it lays out) as written in its order:
// the letters and digits outside Hebrew left to right, each run of Hebrew letters as one word
// between its neighbours, its own letters right to left. Says the first place where it does not.
::testing::AssertionResult ReadsInOrder(const QTextLayout& layout, const QString& text) {
  if (text.isEmpty()) {
    return ::testing::AssertionFailure() << "no text";
  }
  double last = -1e9;  // the right-most edge so far of what came before
  for (int k = 0; k < text.size();) {
    if (IsHebrew(text[k])) {
      double right_letter = 1e9;
      double least = 1e9;
      int end = k;
      for (; end < text.size() && (IsHebrew(text[end]) || text[end] == QLatin1Char(' ') ||
                                   text[end].category() == QChar::Other_Format);
           ++end) {
        if (!IsHebrew(text[end])) {
          continue;
        }
        const double left = GlyphLeft(layout, end);
        if (left > right_letter) {
          return ::testing::AssertionFailure() << "Hebrew read left to right at " << end;
        }
        right_letter = left;
        least = std::min(least, left);
      }
      if (least < last) {
        return ::testing::AssertionFailure() << "the Hebrew at " << k << " stands left of what "
                                             << "was written before it";
      }
      last = GlyphLeft(layout, k);
      k = end;
      continue;
    }
    if (text[k].isLetterOrNumber()) {
      const double left = GlyphLeft(layout, k);
      if (left < last) {
        return ::testing::AssertionFailure()
               << "character " << k << " (" << QString(text[k]).toStdString()
               << ") stands left of what was written before it";
      }
      last = left;
    }
    ++k;
  }
  return ::testing::AssertionSuccess();
}

// `shown` laid out on one line as a label lays out its text: the direction from the text.
::testing::AssertionResult ShownInOrder(const QString& shown) {
  QTextLayout layout(shown, QFont());
  layout.beginLayout();
  layout.createLine().setLineWidth(1e6);
  layout.endLayout();
  return ReadsInOrder(layout, shown);
}

TEST(MatrixLines, MixedLinesAreShownInTheOrderWritten) {
  for (const QString& line : {
           QStringLiteral(u"    \u05E1\u05D9\u05E0\u05D9: 1 in the matrix, 0.000009883 expected "
                          u"by chance"),
           QStringLiteral(u"\u05EA\u05D5\u05E8\u05D4 is not spelled out at skip -7 from "
                          u"position 10000 in Quorel.DSF."),
           QStringLiteral(u"No cluster: \u05EA\u05EA\u05EA has no find at skips \u00B13..40."),
           QStringLiteral(u"Row 3, column 12: position 401, letter \u05D7, Genesis 1:2; marked: "
                          u"\u05EA\u05D5\u05E8\u05D4 (the find), \u05E1\u05D9\u05E0\u05D9"),
           QStringLiteral(u"quorel-study cluster --data Quorel.DSF \u05EA\u05D5\u05E8\u05D4 2 "
                          u"1000 --also \u05E1\u05D9\u05E0\u05D9 --controls 1000 --seed 1"),
       }) {
    SCOPED_TRACE(line.toStdString());
    EXPECT_TRUE(ShownInOrder(InLogicalOrder(line)));
    EXPECT_EQ(WithoutOrderMarks(InLogicalOrder(line)), line);
  }
  EXPECT_EQ(InLogicalOrder(QStringLiteral("rows of 7 letters")), "rows of 7 letters");
}

class MatrixMarksWindowTest : public MatrixWindowWordsTest {};

TEST_F(MatrixMarksWindowTest, TheWordListBoxAndTheStatusLineReadInOrder) {
  const std::filesystem::path list = dir_.Write("words.txt", Utf16ToUtf8(kNear + u"\n"));
  Open(kKey, kKeySkip, kKeyStart);
  window_->MarkDictionaryWords(list);
  WaitUntilShown();
  ASSERT_TRUE(window_->DictionaryText().contains(QStringLiteral(" in the matrix, ")))
      << window_->DictionaryText().toStdString();
  auto* box = window_->findChild<QPlainTextEdit*>("dictionaryWords");
  ASSERT_NE(box, nullptr);
  QApplication::processEvents();
  box->repaint();
  const QTextBlock words =
      box->document()->findBlockByNumber(1);  // "    זחטי: 4 in the matrix, ..."
  ASSERT_TRUE(
      WithoutOrderMarks(words.text())
          .startsWith(QStringLiteral("    ") + QString::fromStdString(WordAsWritten(kNear))));
  ASSERT_NE(words.layout(), nullptr);
  ASSERT_GT(words.layout()->lineCount(), 0);
  EXPECT_TRUE(ReadsInOrder(*words.layout(), words.text()));

  // A cell of the find: its word is named, in order, on the status line.
  const Matrix& matrix = *window_->Shown();
  auto* picture = window_->findChild<QWidget*>("matrixPicture");
  const MatrixPictureLayout layout(matrix);
  for (std::int32_t row = 0; row < matrix.row_count; ++row) {
    for (std::int32_t column = 0; column < matrix.column_count; ++column) {
      if (matrix.At(row, column).position != kKeyStart) {
        continue;
      }
      const QPointF at = layout.CellRect(row, column).center();
      QMouseEvent move(QEvent::MouseMove, at, picture->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                       Qt::NoModifier);
      QApplication::sendEvent(picture, &move);
      EXPECT_EQ(window_->Status(),
                QStringLiteral("Row %1, column %2: position %3, letter %4; marked: %5 (the find)")
                    .arg(row + 1)
                    .arg(matrix.first_column + column + 1)
                    .arg(kKeyStart)
                    .arg(QChar(kKey[0]))
                    .arg(QString::fromStdString(WordAsWritten(kKey))));
      EXPECT_TRUE(ShownInOrder(window_->findChild<QLabel*>("matrixStatus")->text()));
      return;
    }
  }
  ADD_FAILURE() << "the find's first letter is not shown";
}

}  // namespace
}  // namespace quorel::test
