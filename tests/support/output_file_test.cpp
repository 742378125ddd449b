// SPDX-License-Identifier: GPL-3.0-or-later
// The one way every output file is opened: what it writes into, what it replaces, what it
// refuses, and that it never leaves a temporary file or turns a device into a file.
#include "support/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "device_nodes.h"
#include "program_runner.h"
#include "support/input_files.h"
#include "temp_dir.h"

namespace quorel {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// The kind of file at `path`, not following a link.
std::string KindOf(const fs::path& path) {
  const fs::file_status status = fs::symlink_status(path);
  switch (status.type()) {
    case fs::file_type::regular:
      return "regular";
    case fs::file_type::symlink:
      return "symlink";
    case fs::file_type::directory:
      return "directory";
    case fs::file_type::character:
      return "character";
    case fs::file_type::block:
      return "block";
    case fs::file_type::fifo:
      return "fifo";
    case fs::file_type::not_found:
      return "none";
    default:
      return "other";
  }
}

std::vector<std::string> HiddenFiles(const fs::path& folder) {
  std::vector<std::string> hidden;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().front() == '.') {
      hidden.push_back(entry.path().filename().string());
    }
  }
  return hidden;
}

struct Case {
  std::string name;
  bool needs_root;
  // Makes what stands at `out` before the write; false when it could not.
  std::function<bool(const TempDir&, const fs::path& out)> make;
  Overwrite overwrite;
  std::string failure;  // the start of the failure sentence; empty for success
  std::string kind_after;
};

TEST(OutputFile, WritesRegularFilesWholeAndDevicesAndPipesInPlaceAndRefusesTheRest) {
  const auto nothing = [](const TempDir&, const fs::path&) { return true; };
  const auto old_file = [](const TempDir& dir, const fs::path& out) {
    dir.Write(out.filename().string(), "old");
    fs::permissions(out, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    return true;
  };
  const auto link_to_file = [](const TempDir& dir, const fs::path& out) {
    dir.Write("target", "old");
    fs::create_symlink("target", out);
    return true;
  };
  const auto dangling_link = [](const TempDir&, const fs::path& out) {
    fs::create_symlink("nowhere", out);
    return true;
  };
  const auto folder = [](const TempDir&, const fs::path& out) { return fs::create_directory(out); };
  const auto discarding = [](const TempDir&, const fs::path& out) {
    return test::MakeDiscardingDevice(out);
  };
  const auto full = [](const TempDir&, const fs::path& out) { return test::MakeFullDevice(out); };
  const auto block = [](const TempDir&, const fs::path& out) {
    return mknod(out.c_str(), S_IFBLK | 0600, makedev(7, 250)) == 0;
  };
  const auto pipe = [](const TempDir&, const fs::path& out) {
    return mkfifo(out.c_str(), 0600) == 0;
  };
  const std::vector<Case> cases = {
      {"a new file", false, nothing, Overwrite::kRefuse, "", "regular"},
      {"a file replaced", false, old_file, Overwrite::kReplace, "", "regular"},
      {"a file kept", false, old_file, Overwrite::kRefuse, "already exists", "regular"},
      {"a link to a file", false, link_to_file, Overwrite::kReplace, "is a symbolic link",
       "symlink"},
      {"a dangling link", false, dangling_link, Overwrite::kReplace, "is a symbolic link",
       "symlink"},
      {"a folder", false, folder, Overwrite::kReplace, "is a folder", "directory"},
      {"a named pipe", false, pipe, Overwrite::kRefuse, "", "fifo"},
      {"a device that takes every byte", true, discarding, Overwrite::kRefuse, "", "character"},
      {"a device that is full", true, full, Overwrite::kReplace, "Could not write", "character"},
      {"a block device", true, block, Overwrite::kReplace, "is a block device", "block"},
  };
  const std::string bytes = "\x80\x81\x82 letters";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path out = dir.path() / "out";
    if (!c.make(dir, out)) {
      ASSERT_TRUE(c.needs_root) << "could not make " << c.name;
      continue;  // only root may make device nodes
    }
    std::optional<std::future<std::string>> reader;
    if (c.kind_after == "fifo") {
      reader = test::ReadPipeAsync(out);
    }
    const Expected<void> written = WriteOutputFile(out, bytes, c.overwrite);
    if (c.failure.empty()) {
      EXPECT_TRUE(written) << written.error();
    } else {
      ASSERT_FALSE(written);
      EXPECT_NE(written.error().find(c.failure), std::string::npos) << written.error();
      EXPECT_NE(written.error().find(out.string()), std::string::npos) << written.error();
    }
    EXPECT_EQ(KindOf(out), c.kind_after);
    if (c.kind_after == "regular") {
      EXPECT_EQ(test::ReadFile(out), written ? bytes : "old");
    }
    if (c.name == "a file replaced") {
      EXPECT_EQ(fs::status(out).permissions() & fs::perms::all,
                fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    }
    if (c.name == "a link to a file") {
      EXPECT_EQ(test::ReadFile(dir.path() / "target"), "old");
    }
    if (c.name == "a dangling link") {
      EXPECT_FALSE(fs::exists(dir.path() / "nowhere"));
    }
    if (reader) {
      EXPECT_EQ(reader->get(), bytes);
    }
    EXPECT_TRUE(HiddenFiles(dir.path()).empty());
  }
}

TEST(OutputFile, AFullDeviceSaysWhyAndAMissingFolderNamesTheFolder) {
  TempDir dir;
  const fs::path missing = dir.path() / "no such folder" / "out";
  const Expected<void> nowhere = WriteOutputFile(missing, "x", Overwrite::kReplace);
  ASSERT_FALSE(nowhere);
  EXPECT_EQ(nowhere.error(), "Could not create a file in the folder of " + missing.string() +
                                 ": No such file or directory");
  if (!test::MakeFullDevice(dir.path() / "full")) {
    GTEST_SKIP() << "only root may make a device node";
  }
  const Expected<void> full = WriteOutputFile(dir.path() / "full", "x", Overwrite::kReplace);
  ASSERT_FALSE(full);
  EXPECT_EQ(full.error(),
            "Could not write " + (dir.path() / "full").string() + ": No space left on device");
}

// A named pipe is written once a reader opens it, even one that comes a little late; one that no
// program reads fails after a while with the reason, where open(2) alone would wait forever.
TEST(OutputFile, ANamedPipeWaitsForItsReaderAWhileOnly) {
  TempDir dir;
  const fs::path pipe = dir.path() / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::future<std::string> late_reader = std::async(std::launch::async, [&pipe] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    return test::ReadPipeAsync(pipe).get();
  });
  EXPECT_TRUE(WriteOutputFile(pipe, "bytes", Overwrite::kReplace));
  EXPECT_EQ(late_reader.get(), "bytes");

  const auto start = std::chrono::steady_clock::now();
  const Expected<void> unread = WriteOutputFile(pipe, "bytes", Overwrite::kReplace);
  const auto waited = std::chrono::steady_clock::now() - start;
  ASSERT_FALSE(unread);
  EXPECT_EQ(unread.error(), "Could not write " + pipe.string() +
                                ": no program opened the named pipe for reading within " +
                                std::to_string(kPipeReaderPatience.count()) + " seconds");
  EXPECT_GE(waited, kPipeReaderPatience);
  EXPECT_LT(waited, kPipeReaderPatience + std::chrono::seconds(5));
  EXPECT_EQ(KindOf(pipe), "fifo");
}

// The early check before a long run leaves a named pipe unopened: a reader already waiting on
// it gets the run's bytes, not an end of file from the check.
TEST(OutputFile, TheEarlyCheckLeavesANamedPipesReaderWaiting) {
  TempDir dir;
  const fs::path pipe = dir.path() / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::future<std::string> reader = test::ReadPipeAsync(pipe);
  EXPECT_TRUE(CheckOutputFile(pipe, Overwrite::kReplace));
  // An open and close by the check would end the reader's input at once.
  EXPECT_EQ(reader.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout)
      << "the check ended the reader's input";
  EXPECT_TRUE(WriteOutputFile(pipe, "bytes", Overwrite::kReplace));
  EXPECT_EQ(reader.get(), "bytes");
}

// Nothing is named before Commit: a run that ends early leaves the old file as it was.
TEST(OutputFile, AFileNotCommittedLeavesTheOldOneAndNoTemporary) {
  TempDir dir;
  const fs::path out = dir.Write("out", "old");
  {
    OutputFile file(out, Overwrite::kReplace);
    ASSERT_TRUE(file.Opened());
    EXPECT_TRUE(file.IsRegularFile());
    EXPECT_TRUE(file.Write("new"));
  }
  EXPECT_EQ(test::ReadFile(out), "old");
  EXPECT_TRUE(HiddenFiles(dir.path()).empty());
}

// A file the run has read is never replaced, by whatever path it is named; others still are.
TEST(OutputFile, AFileTheRunReadsIsNeverReplaced) {
  TempDir dir;
  const fs::path input = dir.Write("text.DSF", "letters");
  const fs::path other = dir.Write("other.txt", "old");
  NoteInputFile(input);
  for (const fs::path& name : {input, dir.path() / "." / "text.DSF"}) {
    const Expected<void> written = WriteOutputFile(name, "result", Overwrite::kReplace);
    ASSERT_FALSE(written) << name;
    EXPECT_EQ(written.error(), "Could not write " + name.string() + ": it is " +
                                   fs::absolute(input).string() +
                                   ", which this run reads; nothing is written over it");
  }
  EXPECT_EQ(test::ReadFile(input), "letters");
  EXPECT_TRUE(WriteOutputFile(other, "new", Overwrite::kReplace));
  EXPECT_EQ(test::ReadFile(other), "new");
}

// The test runner's full stdout is a device node of its own making, never the machine's
// /dev/full, which a program that replaced its output file would destroy.
TEST(OutputFile, TheTestRunnersFullStdoutIsADeviceOfItsOwn) {
  test::Invocation invocation =
      test::Call("/bin/sh", {"-c",
                             "exec 3>&1; stat -L -c '%F %t:%T' /proc/self/fd/3 >&2;"
                             "readlink /proc/self/fd/3 >&2"});
  invocation.out = test::Stdout::kDevFull;
  const test::ProgramOutcome run = test::Run(invocation);
  const std::string temp = fs::temp_directory_path().string();
  EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1), "character special file 1:7\n");
  EXPECT_EQ(run.err.find("/dev/"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("\n" + temp), std::string::npos) << run.err;
}

}  // namespace
}  // namespace quorel
