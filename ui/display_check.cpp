// SPDX-License-Identifier: GPL-3.0-or-later
#include "display_check.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#ifdef QUOREL_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace quorel {
namespace {

// An empty value counts as unset.
bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// A connection to the X server named by $DISPLAY, or none when it turns the client away.
// Without xcb the toolkit is trusted.
std::optional<DisplayConnection> ConnectToX11Display() {
#ifdef QUOREL_HAVE_XCB
  // With a null display name, xcb connects to the server named by $DISPLAY. It returns a
  // connection object even on error, so that object is still disconnected before giving up.
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection) != 0) {
    xcb_disconnect(connection);
    return std::nullopt;
  }
  return DisplayConnection(connection);
#else
  // Without xcb, an empty connection stands for success and the toolkit is left to connect.
  return DisplayConnection();
#endif
}

constexpr char kNoDisplay[] =
    "quorel: the window needs a graphical display, and none was found (DISPLAY and "
    "WAYLAND_DISPLAY are not set); quorel-search searches without one.";

}  // namespace

DisplayConnection& DisplayConnection::operator=(DisplayConnection&& other) noexcept {
  // The guard keeps a self-move from closing its own connection. Close comes first so a connection
  // already held is not leaked.
  if (this != &other) {
    Close();
    connection_ = other.connection_;
    other.connection_ = nullptr;
  }
  return *this;
}

void DisplayConnection::Close() {
#ifdef QUOREL_HAVE_XCB
  if (connection_ != nullptr) {
    xcb_disconnect(static_cast<xcb_connection_t*>(connection_));
  }
#endif
  // The pointer is nulled in every case, so an explicit Close followed by the destructor's Close
  // disconnects only once.
  connection_ = nullptr;
}

Expected<DisplayConnection> CheckDisplay() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  const bool x11_asked = platform != nullptr && std::string_view(platform).starts_with("xcb");
  // A platform other than xcb, or Wayland when xcb was not asked for, is left to the toolkit.
  // QT_QPA_PLATFORM starting with "xcb" goes on to the X11 check even when WAYLAND_DISPLAY is set.
  if ((IsSet("QT_QPA_PLATFORM") && !x11_asked) || (!x11_asked && IsSet("WAYLAND_DISPLAY"))) {
    return DisplayConnection();
  }
  if (!IsSet("DISPLAY")) {
    return Unexpected(kNoDisplay);
  }
  std::optional<DisplayConnection> connection = ConnectToX11Display();
  if (!connection) {
    // DISPLAY is known to be set here, since IsSet checked it above, so getenv returns non-null.
    return Unexpected(
        "quorel: the window needs a graphical display, and the one named by "
        "DISPLAY (" +
        std::string(std::getenv("DISPLAY")) +
        ") does not answer; quorel-search searches without one.");
  }
  // The connection is moved out so it stays open until the caller closes it.
  return std::move(*connection);
}

}  // namespace quorel
