// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_draw/logical_order.h"

#include <QStringList>

namespace quorel {
namespace {

constexpr QChar kLeftToRightMark(0x200E);
constexpr QChar kRightToLeftIsolate(0x2067);
constexpr QChar kPopIsolate(0x2069);

// The Hebrew block: letters, points and the maqaf.
bool IsHebrew(QChar c) {
  return c.unicode() >= 0x0590 && c.unicode() <= 0x05FF;
}

// Where the run of Hebrew words from `from` ends: blanks between two Hebrew words belong to it.
qsizetype RunEnd(const QString& line, qsizetype from) {
  qsizetype end = from;
  for (qsizetype k = from; k < line.size(); ++k) {
    if (IsHebrew(line[k])) {
      end = k + 1;
    } else if (line[k] != QLatin1Char(' ')) {
      break;
    }
  }
  return end;
}

QString LineInLogicalOrder(const QString& line) {
  QString ordered;
  for (qsizetype k = 0; k < line.size();) {
    if (!IsHebrew(line[k])) {
      ordered += line[k++];
      continue;
    }
    const qsizetype end = RunEnd(line, k);
    ordered += kRightToLeftIsolate + line.mid(k, end - k) + kPopIsolate;
    k = end;
  }
  return ordered.size() == line.size() ? line : kLeftToRightMark + ordered;
}

}  // namespace

QString InLogicalOrder(const QString& text) {
  QStringList lines = text.split(QLatin1Char('\n'));
  for (QString& line : lines) {
    line = LineInLogicalOrder(line);
  }
  return lines.join(QLatin1Char('\n'));
}

QString WithoutOrderMarks(QString text) {
  text.remove(kLeftToRightMark);
  text.remove(kRightToLeftIsolate);
  text.remove(kPopIsolate);
  return text;
}

}  // namespace quorel
