// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <initializer_list>

namespace quorel {
namespace {

bool IsClosed(int descriptor) {
  return fcntl(descriptor, F_GETFD) < 0 && errno == EBADF;
}

// Puts on `descriptor` the end of a new pipe that cannot do what the stream does: the writing end
// for standard input, the reading end for the outputs.
void HoldWithPipeEnd(int descriptor) {
  int ends[2] = {-1, -1};
  if (pipe(ends) != 0) {
    return;
  }
  const int kept = descriptor == STDIN_FILENO ? ends[1] : ends[0];
  const int other = descriptor == STDIN_FILENO ? ends[0] : ends[1];
  if (kept != descriptor) {
    dup2(kept, descriptor);  // also closes the other end if it took this number
    close(kept);
  }
  if (other != descriptor) {
    close(other);
  }
}

}  // namespace

void HoldClosedStandardStreams() {
  // From the lowest: a pipe made for one stream never takes the number of the next.
  for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (IsClosed(descriptor)) {
      HoldWithPipeEnd(descriptor);
    }
  }
}

bool StandardOutputWritable() {
  const int flags = fcntl(STDOUT_FILENO, F_GETFL);
  return flags >= 0 && (flags & O_ACCMODE) != O_RDONLY;
}

const char* WriteFailureCause(int error) {
  return error == EBADF ? "it is closed" : std::strerror(error);
}

}  // namespace quorel
