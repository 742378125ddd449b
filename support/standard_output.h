// SPDX-License-Identifier: GPL-3.0-or-later
// Standard output, as every program writes it: each piece whole, through write(2), resumed after
// a signal and after a partial write, nothing left in a buffer to fail unseen at exit. A failed
// write (a closed stdout, a pipe its reader closed, a full disk) is kept, so the program says so
// once and ends with kExitNotWritten, never as a success.
#pragma once

#include <cstdarg>
#include <functional>
#include <string>
#include <string_view>

#include "support/expected.h"

namespace quorel {

// Writes all of `bytes` to standard output now, after whatever the C library's stdout still
// holds. Gives 0, or the errno of the write that failed; WriteFailureCause (standard_streams.h)
// words it.
int WriteStandardOutput(std::string_view bytes);

// Appends printf's text for `format` to `text`: a report is built whole, then written once.
void AppendPrinted(std::string& text, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Standard output for a stream of finds: whole finds only, buffered, and the first failure kept
// so that the run stops at once and says why.
class OutputStream {
 public:
  // `what` names what goes out, for the failure sentence ("the result text"). `descriptor` is
  // STDOUT_FILENO but in tests and benchmarks.
  OutputStream(int descriptor, std::string what);
  ~OutputStream();
  OutputStream(const OutputStream&) = delete;
  OutputStream& operator=(const OutputStream&) = delete;

  // Called before every write to the descriptor, e.g. to clear a progress line on a terminal.
  void BeforeWrite(std::function<void()> hook) { before_write_ = std::move(hook); }

  // Buffers `piece`, one or more whole finds, and writes the buffer once it is large. Does
  // nothing once a write has failed.
  void Write(std::string_view piece);
  // Writes out what is buffered. False once any write has failed.
  bool Flush();
  bool Failed() const { return error_ != 0; }
  // Whether every write went through; the first failure as "Could not write WHAT to standard
  // output: CAUSE.".
  Expected<void> Status() const;

 private:
  int descriptor_;
  std::string what_;
  std::string buffer_;
  int error_ = 0;  // errno of the first failed write
  std::function<void()> before_write_;
};

}  // namespace quorel
