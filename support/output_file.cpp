// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "support/input_files.h"
#include "support/pending_temporaries.h"
#include "support/write_all.h"

namespace quorel {
namespace {

std::string Cause(int error) {
  return std::strerror(error);
}

Unexpected<std::string> CouldNotWrite(const std::filesystem::path& file, int error) {
  return Unexpected("Could not write " + file.string() + ": " + Cause(error));
}

Unexpected<std::string> AlreadyExists(const std::filesystem::path& file) {
  return Unexpected(file.string() + " already exists; pass --force to replace it");
}

// Why a file of the kind `mode` tells is not written; empty for the kinds that are.
std::string Refusal(const std::filesystem::path& file, mode_t mode) {
  const std::string name = file.string();
  if (S_ISLNK(mode)) {
    return name +
           " is a symbolic link; nothing written (name the file it points to, or remove the link)";
  }
  const char* kind = S_ISDIR(mode)    ? "a folder"
                     : S_ISBLK(mode)  ? "a block device"
                     : S_ISSOCK(mode) ? "a socket"
                                      : nullptr;
  if (kind == nullptr) {
    return "";
  }
  return name + " is " + kind +
         "; nothing written (an output is a regular file, a character device or a named pipe)";
}

// Creates a file that did not exist, next to `file`; gives its descriptor, or -1 with errno.
int CreateTemporary(const std::filesystem::path& file, std::filesystem::path& temporary) {
  const std::filesystem::path folder = file.parent_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = ".";
    name.append(file.filename().string())
        .append(".tmp-")
        .append(std::to_string(getpid()))
        .append("-")
        .append(std::to_string(attempt));
    temporary = folder / name;
    // The umask gives the file the same mode as any file the user creates.
    const int descriptor =
        open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (descriptor >= 0 || errno != EEXIST) {
      return descriptor;
    }
  }
  errno = EEXIST;
  return -1;
}

// Opens the named pipe `file` for writing once a program has it open for reading, waiting at most
// kPipeReaderPatience: a pipe nobody reads would otherwise hold the program forever, without a
// word, and the wait in open(2) outlasts Ctrl-C where the program lets a run finish first.
// Gives the descriptor (blocking, as any output's), or -1 with errno (ENXIO: no reader came).
int OpenNamedPipe(const std::filesystem::path& file) {
  const auto until = std::chrono::steady_clock::now() + kPipeReaderPatience;
  for (;;) {
    const int descriptor =
        open(file.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor >= 0) {
      fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
      return descriptor;
    }
    if (errno != ENXIO || std::chrono::steady_clock::now() >= until) {
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace

OutputFile::OutputFile(std::filesystem::path file, Overwrite overwrite)
    : file_(std::move(file)), overwrite_(overwrite) {
  struct stat target {};
  if (lstat(file_.c_str(), &target) != 0) {
    if (errno == ENOENT) {
      OpenRegular();
    } else {
      opened_ = CouldNotWrite(file_, errno);
    }
    return;
  }
  if (S_ISCHR(target.st_mode) || S_ISFIFO(target.st_mode)) {
    OpenDevice(S_ISFIFO(target.st_mode));
  } else if (const std::string refused = Refusal(file_, target.st_mode); !refused.empty()) {
    opened_ = Unexpected(refused);
  } else if (const auto input = InputFileAt(file_)) {
    opened_ = Unexpected("Could not write " + file_.string() + ": it is " + input->string() +
                         ", which this run reads; nothing is written over it");
  } else if (overwrite_ == Overwrite::kRefuse) {
    opened_ = AlreadyExists(file_);
  } else {
    OpenRegular();
    if (descriptor_ >= 0) {
      fchmod(descriptor_, target.st_mode & 07777);  // the replaced file's mode stays
    }
  }
}

OutputFile::~OutputFile() {
  if (descriptor_ >= 0) {
    close(descriptor_);
  }
  const SignalsHeld held;
  if (!temporary_.empty()) {
    unlink(temporary_.c_str());
  }
  ForgetTemporary(slot_);
}

void OutputFile::OpenRegular() {
  // A signal between creating the temporary file and handing it to the handler would leave it
  // behind: the signals wait until the handler knows the file.
  const SignalsHeld held;
  descriptor_ = CreateTemporary(file_, temporary_);
  if (descriptor_ < 0) {
    const int error = errno;
    temporary_.clear();
    opened_ = Unexpected("Could not create a file in the folder of " + file_.string() + ": " +
                         Cause(error));
    return;
  }
  slot_ = RemoveOnSignals(temporary_);
}

void OutputFile::OpenDevice(bool named_pipe) {
  regular_ = false;
  descriptor_ = named_pipe ? OpenNamedPipe(file_)
                           : open(file_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
  if (descriptor_ < 0 && errno == ENXIO && named_pipe) {
    opened_ = Unexpected("Could not write " + file_.string() +
                         ": no program opened the named pipe for reading within " +
                         std::to_string(kPipeReaderPatience.count()) + " seconds");
    return;
  }
  if (descriptor_ < 0) {
    opened_ = CouldNotWrite(file_, errno);
    return;
  }
  // What was opened must still be what was looked at.
  struct stat opened {};
  if (fstat(descriptor_, &opened) != 0 || !(S_ISCHR(opened.st_mode) || S_ISFIFO(opened.st_mode))) {
    close(descriptor_);
    descriptor_ = -1;
    opened_ = Unexpected(file_.string() + " changed while it was opened; nothing written");
  }
}

Expected<void> OutputFile::Write(std::string_view bytes) {
  if (!opened_) {
    return opened_;
  }
  if (written_ && descriptor_ < 0) {
    return Unexpected(file_.string() + " was already finished");
  }
  if (written_) {
    if (const int error = WriteAll(descriptor_, bytes); error != 0) {
      written_ = CouldNotWrite(file_, error);
    }
  }
  return written_;
}

Expected<void> OutputFile::Finish() {
  if (!opened_) {
    return opened_;
  }
  if (descriptor_ < 0) {
    return written_;
  }
  // A device or a pipe has nothing to flush: fsync would only fail on it.
  if (written_ && regular_ && fsync(descriptor_) != 0) {
    written_ = CouldNotWrite(file_, errno);
  }
  if (close(descriptor_) != 0 && written_) {
    written_ = CouldNotWrite(file_, errno);
  }
  descriptor_ = -1;
  return written_;
}

Expected<void> OutputFile::Commit() {
  if (Expected<void> finished = Finish(); !finished || !regular_) {
    return finished;
  }
  Expected<void> moved = MoveIntoPlace();
  if (moved) {
    const SignalsHeld held;
    temporary_.clear();  // it is the file now
    ForgetTemporary(slot_);
    slot_ = -1;
  }
  return moved;
}

Expected<void> OutputFile::MoveIntoPlace() {
  if (overwrite_ == Overwrite::kRefuse) {
    // A hard link is made only where no file of that name exists, in one step.
    if (link(temporary_.c_str(), file_.c_str()) == 0) {
      unlink(temporary_.c_str());
      return {};
    }
    if (errno == EEXIST) {
      return AlreadyExists(file_);
    }
    // Some file systems have no hard links; fall back to a look before the rename.
  }
  // What appeared meanwhile is replaced only if it is a regular file.
  struct stat target {};
  if (lstat(file_.c_str(), &target) == 0) {
    if (overwrite_ == Overwrite::kRefuse) {
      return AlreadyExists(file_);
    }
    if (!S_ISREG(target.st_mode)) {
      const std::string refused = Refusal(file_, target.st_mode);
      return Unexpected(!refused.empty()
                            ? refused
                            : file_.string() + " is no longer a regular file; nothing written");
    }
  }
  if (rename(temporary_.c_str(), file_.c_str()) != 0) {
    return CouldNotWrite(file_, errno);
  }
  return {};
}

Expected<void> CheckOutputFile(const std::filesystem::path& file, Overwrite overwrite) {
  struct stat target {};
  if (lstat(file.c_str(), &target) == 0 && (S_ISCHR(target.st_mode) || S_ISFIFO(target.st_mode))) {
    return {};
  }
  const OutputFile probe(file, overwrite);  // its temporary file goes with it
  return probe.Opened();
}

Expected<void> WriteOutputFile(const std::filesystem::path& file, std::string_view bytes,
                               Overwrite overwrite) {
  OutputFile out(file, overwrite);
  if (Expected<void> written = out.Write(bytes); !written) {
    return written;
  }
  return out.Commit();
}

}  // namespace quorel
