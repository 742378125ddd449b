// SPDX-License-Identifier: GPL-3.0-or-later
// The workbench while a search fills its table: how long an input event waits at most, and the
// memory the finds take once there are ten million of them.
//
//   quorel-workbench-bench DATA_FILE WORD MAX_SKIP
//
// Opens DATA_FILE (the whole Tanakh, say) in the workbench window, searches WORD at skips 1 to
// MAX_SKIP with the window shown, and meanwhile posts an event every 2 ms, noting how late each
// is handled: the longest wait is what a key press would wait. Prints the finds, the longest and
// the 99.9th-percentile wait, the heap the window holds with its finds, and the time to sort them.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/heap_meter.h"
#include "workbench/find_table_model.h"
#include "workbench/where_pane.h"
#include "workbench/workbench_window.h"

namespace {

long ResidentKib() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) {
      return std::stol(line.substr(6));
    }
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: quorel-workbench-bench DATA_FILE WORD MAX_SKIP\n");
    return 2;
  }
  int toolkit_argc = 1;
  QApplication application(toolkit_argc, argv);
  quorel::WorkbenchWindow window;
  window.resize(1280, 680);
  window.show();
  if (!window.OpenData(argv[1])) {
    std::fprintf(stderr, "%s\n", window.Message().toStdString().c_str());
    return 1;
  }
  QApplication::processEvents();
  window.WordBox()->setText(QString::fromUtf8(argv[2]));
  window.Where()->MaxBox()->setValue(std::stoi(argv[3]));

  const std::size_t heap_before = quorel::bench::HeapInUse();
  std::vector<qint64> waits;
  QElapsedTimer clock;
  qint64 due = 0;
  constexpr qint64 kPeriodNs = 2'000'000;
  QTimer probe;
  probe.setTimerType(Qt::PreciseTimer);
  probe.setInterval(2);
  QObject::connect(&probe, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    waits.push_back(std::max<qint64>(0, now - due));
    due = now + kPeriodNs;
  });
  QElapsedTimer search_time;
  search_time.start();
  clock.start();
  due = kPeriodNs;
  probe.start();
  if (!window.Search()) {
    std::fprintf(stderr, "%s\n", window.Message().toStdString().c_str());
    return 1;
  }
  while (window.Searching()) {
    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  probe.stop();
  const qint64 search_ms = search_time.elapsed();
  const std::size_t heap_after = quorel::bench::HeapInUse();
  const long rss = ResidentKib();
  const std::int64_t finds = window.Finds()->Count();

  std::sort(waits.begin(), waits.end());
  const auto percentile = [&](double p) {
    return waits.empty()
               ? 0.0
               : static_cast<double>(
                     waits[static_cast<std::size_t>(p * static_cast<double>(waits.size() - 1))]) /
                     1e6;
  };
  QElapsedTimer sort_time;
  sort_time.start();
  window.Table()->sortByColumn(quorel::FindTableModel::kPosition, Qt::AscendingOrder);
  const qint64 sort_ms = sort_time.elapsed();

  std::printf("finds\t%lld\n", static_cast<long long>(finds));
  std::printf("summary\t%s\n", window.Summary().toStdString().c_str());
  std::printf("search_s\t%.1f\n", static_cast<double>(search_ms) / 1000.0);
  std::printf("events_probed\t%zu\n", waits.size());
  std::printf("input_wait_max_ms\t%.1f\n", percentile(1.0));
  std::printf("input_wait_p999_ms\t%.1f\n", percentile(0.999));
  std::printf("input_wait_p99_ms\t%.1f\n", percentile(0.99));
  std::printf("heap_for_finds_mib\t%.1f\n",
              static_cast<double>(heap_after - heap_before) / (1024.0 * 1024.0));
  std::printf(
      "heap_bytes_per_find\t%.1f\n",
      finds > 0 ? static_cast<double>(heap_after - heap_before) / static_cast<double>(finds) : 0.0);
  std::printf("resident_mib\t%.1f\n", static_cast<double>(rss) / 1024.0);
  std::printf("sort_by_position_ms\t%lld\n", static_cast<long long>(sort_ms));
  return 0;
}
