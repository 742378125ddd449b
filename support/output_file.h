// SPDX-License-Identifier: GPL-3.0-or-later
// The one way every program and the window open a file to write: a regular file is written whole
// or not at all, through a temporary file beside it; a character device or a named pipe is
// written into as it is, never replaced; a symbolic link is never followed and anything else
// (a folder, a block device, a socket) is refused.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "support/expected.h"

namespace quorel {

enum class Overwrite { kRefuse, kReplace };

// How long an output that is a named pipe waits for a program to open it for reading before it
// is given up as a failure.
inline constexpr std::chrono::seconds kPipeReaderPatience{10};

class OutputFile {
 public:
  // Opens `file` at once, so that a name that cannot be written fails before a long run: a new
  // temporary file in its folder (removed again when the OutputFile goes, unless Commit gave it
  // the name `file`, and when SIGINT, SIGTERM or SIGHUP end the program meanwhile), or the device
  // or named pipe itself (opening a named pipe waits for its reader, kPipeReaderPatience at
  // most). With Overwrite::kRefuse an existing regular file is refused.
  OutputFile(std::filesystem::path file, Overwrite overwrite);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Whether the file could be opened; a failure names the file and the cause in one sentence.
  const Expected<void>& Opened() const { return opened_; }
  // Whether `file` is (or becomes) a regular file, written whole at Commit; false for a device or
  // a named pipe, which takes the bytes as they are written.
  bool IsRegularFile() const { return regular_; }
  const std::filesystem::path& Path() const { return file_; }

  // Writes `bytes` after those written before; the first failure is kept and given again.
  Expected<void> Write(std::string_view bytes);
  // Ends the writing: flushes a regular file's bytes to disk and closes the file. Commit calls
  // it; calling it first lets a caller write several files before it names any of them.
  Expected<void> Finish();
  // Finishes, then gives the temporary file the name `file` (with Overwrite::kRefuse only where
  // no file of that name exists, even one that appeared meanwhile).
  Expected<void> Commit();

 private:
  void OpenRegular();
  void OpenDevice(bool named_pipe);
  Expected<void> MoveIntoPlace();

  std::filesystem::path file_;
  Overwrite overwrite_;
  std::filesystem::path temporary_;  // empty once committed, and for a device
  int descriptor_ = -1;
  int slot_ = -1;  // where the signal handler knows the temporary file
  bool regular_ = true;
  Expected<void> opened_;
  Expected<void> written_;
};

// Whether `file` could be written, found out before a long run that writes it only at its end:
// what OutputFile refuses is refused here, and a new or regular file's folder must take a
// temporary file (made and removed at once). A device or a named pipe is not opened: opening a
// pipe now would end its reader's input before anything is written.
Expected<void> CheckOutputFile(const std::filesystem::path& file, Overwrite overwrite);

// Opens, writes and commits in one step.
Expected<void> WriteOutputFile(const std::filesystem::path& file, std::string_view bytes,
                               Overwrite overwrite);

}  // namespace quorel
