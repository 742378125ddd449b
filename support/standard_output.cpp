// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/standard_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "support/standard_streams.h"
#include "support/write_all.h"

namespace quorel {
namespace {

// Large enough that a write per buffer costs little, small enough that a reader of a pipe sees
// finds soon.
constexpr std::size_t kBufferSize = std::size_t{1} << 16;

}  // namespace

int WriteStandardOutput(std::string_view bytes) {
  errno = 0;
  if (std::fflush(stdout) != 0) {
    return errno != 0 ? errno : EIO;
  }
  return WriteAll(STDOUT_FILENO, bytes);
}

void AppendPrinted(std::string& text, const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  std::va_list again;
  va_copy(again, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, arguments);
  va_end(arguments);
  if (length > 0) {
    const std::size_t had = text.size();
    text.resize(had + static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text.data() + had, static_cast<std::size_t>(length) + 1, format, again);
    text.resize(had + static_cast<std::size_t>(length));
  }
  va_end(again);
}

OutputStream::OutputStream(int descriptor, std::string what)
    : descriptor_(descriptor), what_(std::move(what)) {
  // A closed descriptor (or one held open for reading in its place) takes no write: refuse it
  // now, before the run.
  const int flags = fcntl(descriptor_, F_GETFL);
  if (flags < 0) {
    error_ = errno;
  } else if ((flags & O_ACCMODE) == O_RDONLY) {
    error_ = EBADF;
  }
  buffer_.reserve(kBufferSize);
}

OutputStream::~OutputStream() {
  Flush();
}

void OutputStream::Write(std::string_view piece) {
  if (Failed()) {
    return;
  }
  buffer_.append(piece);
  if (buffer_.size() >= kBufferSize) {
    Flush();
  }
}

bool OutputStream::Flush() {
  if (!Failed() && !buffer_.empty()) {
    if (before_write_) {
      before_write_();
    }
    error_ = descriptor_ == STDOUT_FILENO ? WriteStandardOutput(buffer_)
                                          : WriteAll(descriptor_, buffer_);
  }
  buffer_.clear();
  return !Failed();
}

Expected<void> OutputStream::Status() const {
  if (!Failed()) {
    return {};
  }
  return Unexpected("Could not write " + what_ +
                    " to standard output: " + WriteFailureCause(error_) + ".");
}

}  // namespace quorel
