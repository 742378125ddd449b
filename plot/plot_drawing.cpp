// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/plot_drawing.h"

#include <QGuiApplication>
#include <QPainter>
#include <QString>
#include <cstdio>

#include "picture/picture_bytes.h"
#include "plot/caption_drawing.h"
#include "plot/histogram_drawing.h"
#include "plot/plot_style.h"

namespace quorel {
namespace {

// Qt's own messages, but the one about its runtime folder, which an offscreen drawing never
// uses.
void ForwardQtMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
  if (!message.startsWith(QLatin1String("QStandardPaths:"))) {
    std::fprintf(stderr, "quorel: Qt: %s\n", message.toLocal8Bit().constData());
  }
}

// Qt draws only with a QGuiApplication; a program without one gets one on the offscreen
// platform, made once and kept to the end (destroying it at exit would outlive Qt's globals).
void MakeOffscreenToolkit() {
  if (QGuiApplication::instance() != nullptr) {
    return;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(ForwardQtMessage);
  static int argc = 1;
  static char name[] = "quorel";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);  // NOLINT: kept to the end of the program on purpose
}

// The picture: its title, then each panel's heading and histogram, then the caption.
void PaintPlot(QPainter& painter, const StudyPlot& plot, const PlotLayout& layout) {
  painter.fillRect(QRectF(QPointF(0, 0), layout.size), Qt::white);
  painter.setRenderHint(QPainter::Antialiasing);
  qreal y = PaintTitle(painter, plot, layout);
  for (const PlotPanel& panel : plot.panels) {
    PaintPanelHeading(painter, panel, y);
    const QRectF area = HistogramArea(panel, y + layout.panel_heading);
    if (!panel.bars.empty()) {
      PaintHistogram(painter, panel, area);
    }
    if (!plot.incomplete.empty()) {
      PaintIncompleteStamp(painter, area);
    }
    y += layout.panel_height;
  }
  PaintCaption(painter, plot, layout, y);
}

}  // namespace

std::optional<std::string> PlotDrawingRefusal() {
  return std::nullopt;
}

Expected<std::string> StudyPlotBytes(const StudyPlot& plot, PictureFormat format) {
  MakeOffscreenToolkit();
  const PlotLayout layout = LayoutOf(plot);
  const PictureSheet sheet{layout.size, PlotText(plot.title), PlotText(PlotBarsDescription(plot))};
  const QByteArray bytes = PictureBytes(
      sheet, [&](QPainter& painter) { PaintPlot(painter, plot, layout); }, format);
  if (bytes.isEmpty()) {
    return Unexpected(std::string("the picture could not be drawn"));
  }
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace quorel
