// SPDX-License-Identifier: GPL-3.0-or-later
// Temporary files that Ctrl-C, SIGTERM or SIGHUP must not leave behind.
#pragma once

#include <signal.h>

#include <filesystem>

namespace quorel {

// Holds back SIGINT, SIGTERM and SIGHUP for as long as it lives; they arrive when it ends.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t before_;
};

// Lets a handler of those signals remove `temporary` before the program ends; gives the slot to
// forget it by, or -1 when no slot is free. While any file is pending the handler replaces the
// program's own; it comes back when none is. Call with the signals held.
int RemoveOnSignals(const std::filesystem::path& temporary);
// The file in `slot` is gone or is no temporary file any more. Call with the signals held.
void ForgetTemporary(int slot);

}  // namespace quorel
