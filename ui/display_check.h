// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the window has a graphical display to open on, asked before the toolkit starts: the
// toolkit itself would abort with a plugin error where there is none.
#pragma once

#include "support/expected.h"

namespace quorel {

// The check's own connection to the X server, held until the toolkit has one of its own: an
// X server started without -noreset (as xvfb-run and a bare Xvfb start it) resets when its last
// client leaves, and turns the next one away meanwhile.
class DisplayConnection {
 public:
  DisplayConnection() = default;
  explicit DisplayConnection(void* connection) : connection_(connection) {}
  DisplayConnection(DisplayConnection&& other) noexcept : connection_(other.connection_) {
    other.connection_ = nullptr;
  }
  DisplayConnection& operator=(DisplayConnection&& other) noexcept;
  DisplayConnection(const DisplayConnection&) = delete;
  DisplayConnection& operator=(const DisplayConnection&) = delete;
  ~DisplayConnection() { Close(); }

  // Closes the connection; call it once the toolkit is connected.
  void Close();

 private:
  void* connection_ = nullptr;  // an xcb_connection_t, when the display is X11's
};

// Fails, with the sentence to print, when there is no display to open the window on; else holds
// the connection that showed the display answers. A platform chosen through QT_QPA_PLATFORM (the
// tests' offscreen platform among them) other than xcb is left to the toolkit.
Expected<DisplayConnection> CheckDisplay();

}  // namespace quorel
