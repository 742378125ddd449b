// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/pending_temporaries.h"

#include <unistd.h>

#include <array>
#include <csignal>
#include <cstring>

namespace quorel {
namespace {

constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};

// Fixed buffers, since the handler may only call async-signal-safe functions. A data file and its
// index are the most a program writes at once.
constexpr int kSlots = 4;
// Each slot holds a NUL-terminated path; a name of 4096 bytes or more gets no slot.
char pending_names[kSlots][4096];
volatile std::sig_atomic_t pending[kSlots] = {};
int pending_count = 0;
// The actions in place before InstallHandler, in kSignals order, which RestoreHandlers puts back.
struct sigaction before[kSignals.size()];

// Removes every pending temporary with unlink, which a handler may call, then ends the program the
// way the signal would have without this handler.
extern "C" void RemoveTemporariesAndDie(int signal_number) {
  for (int slot = 0; slot < kSlots; ++slot) {
    if (pending[slot] != 0) {
      unlink(pending_names[slot]);
    }
  }
  // The signal stays blocked while this handler runs, so the raised one arrives with the default
  // action once the handler returns.
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

void InstallHandler() {
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    struct sigaction action {};
    action.sa_handler = RemoveTemporariesAndDie;
    sigemptyset(&action.sa_mask);
    sigaction(kSignals[i], &action, &before[i]);
  }
}

void RestoreHandlers() {
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    sigaction(kSignals[i], &before[i], nullptr);
  }
}

}  // namespace

SignalsHeld::SignalsHeld() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal_number : kSignals) {
    sigaddset(&signals, signal_number);
  }
  // Keeps the earlier mask, so the destructor does not unblock signals that were already blocked
  // before.
  sigprocmask(SIG_BLOCK, &signals, &before_);
}

SignalsHeld::~SignalsHeld() {
  sigprocmask(SIG_SETMASK, &before_, nullptr);
}

int RemoveOnSignals(const std::filesystem::path& temporary) {
  const std::string& name = temporary.native();
  if (name.size() >= sizeof pending_names[0]) {
    return -1;  // such a path cannot be created anyway
  }
  for (int slot = 0; slot < kSlots; ++slot) {
    if (pending[slot] == 0) {
      std::memcpy(pending_names[slot], name.c_str(), name.size() + 1);
      // The flag is set only after the whole name is copied.
      pending[slot] = 1;
      // Only the first pending file installs the handler.
      if (pending_count++ == 0) {
        InstallHandler();
      }
      return slot;
    }
  }
  return -1;
}

void ForgetTemporary(int slot) {
  if (slot < 0 || slot >= kSlots || pending[slot] == 0) {
    return;
  }
  pending[slot] = 0;
  // The last file forgotten gives the program its own handlers back.
  if (--pending_count == 0) {
    RestoreHandlers();
  }
}

}  // namespace quorel
