// SPDX-License-Identifier: GPL-3.0-or-later
// Device nodes and named pipes of a test's own making, to give a program as its output. Only the
// nodes in the test's folder are ever written to, never the machine's own /dev/full or /dev/null.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <future>
#include <string>

namespace quorel::test {

// A character device node in `folder` for the device `major`:`minor` (1:3 discards what is
// written, 1:7 fails every write with "No space left on device"); false when this user may not
// make one (only root may).
inline bool MakeCharacterDevice(const std::filesystem::path& node, unsigned major, unsigned minor) {
  return mknod(node.c_str(), S_IFCHR | 0666, makedev(major, minor)) == 0;
}

inline bool MakeDiscardingDevice(const std::filesystem::path& node) {
  return MakeCharacterDevice(node, 1, 3);
}

inline bool MakeFullDevice(const std::filesystem::path& node) {
  return MakeCharacterDevice(node, 1, 7);
}

// Reads everything written into the named pipe `pipe` until its writer closes it, on a thread of
// its own; the future gives what was read. The pipe is opened for reading at once, so a writer
// does not wait; a reader that sees no byte for 10 s gives up, so that a program that replaced the
// pipe instead of writing into it fails the test rather than hanging it.
inline std::future<std::string> ReadPipeAsync(const std::filesystem::path& pipe) {
  const int descriptor = open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  return std::async(std::launch::async, [descriptor] {
    std::string bytes;
    if (descriptor < 0) {
      return bytes;
    }
    char buffer[4096];
    // A pipe that never had a writer reports no hang-up: poll waits for the first bytes.
    pollfd ready{descriptor, POLLIN, 0};
    while (poll(&ready, 1, 10000) > 0) {
      const ssize_t got = read(descriptor, buffer, sizeof buffer);
      if (got < 0 && (errno == EAGAIN || errno == EINTR)) {
        continue;
      }
      if (got <= 0) {
        break;
      }
      bytes.append(buffer, static_cast<std::size_t>(got));
    }
    close(descriptor);
    return bytes;
  });
}

}  // namespace quorel::test
