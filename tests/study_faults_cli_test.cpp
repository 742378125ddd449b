// SPDX-License-Identifier: GPL-3.0-or-later
// quorel-study tried as a hostile user would: a study's text that is no data file, parts of
// another study taken for this one's, seeds at the edge of their range, and reports that cannot
// be written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "device_nodes.h"
#include "program_runner.h"
#include "temp_dir.h"
#include "text/text.h"

namespace quorel {
namespace {

namespace fs = std::filesystem;
using test::Call;
using test::ProgramOutcome;
using test::TempDir;
using test::Words;

// אמת in UTF-8, and a short text of data-file bytes that holds it.
const std::string kEmet = "\xD7\x90\xD7\x9E\xD7\xAA";
const std::string kText(400, '\x00');

ProgramOutcome Study(const TempDir& dir, const std::string& arguments) {
  return test::Run(Call(QUOREL_STUDY_PROGRAM, Words(arguments), dir.path()));
}

// Texts no run can read: each is refused, by what it is or by its size, before a byte of it is
// read. A device such as /dev/zero used to be hashed without end, a named pipe to wait for ever,
// and a file larger than a text may be to be read whole (twice over) before it was refused.
TEST(StudyFaults, ATextThatIsNoDataFileIsRefusedBeforeItIsRead) {
  TempDir dir;
  dir.Write("Quorel.DSF", kText);
  ASSERT_EQ(mkfifo((dir.path() / "pipe.DSF").c_str(), 0600), 0);  // no writer: never ends
  fs::create_directory(dir.path() / "folder.DSF");
  // Sparse: it takes no room on the disk, but says it holds one byte more than a text may.
  dir.Write("large.DSF", "");
  fs::resize_file(dir.path() / "large.DSF", static_cast<std::uintmax_t>(kLongestText) + 1);
  struct Case {
    std::string text;
    std::string cause;
  };
  std::vector<Case> cases = {
      {"pipe.DSF", "is a named pipe, not a regular file"},
      {"folder.DSF", "is a folder, not a file"},
      {"large.DSF", "holds more than " + std::to_string(kLongestText) +
                        " bytes, more than a text can have letters"},
  };
  if (test::MakeCharacterDevice(dir.path() / "zero.DSF", 1, 5)) {  // only root may
    cases.push_back({"zero.DSF", "is a device, not a regular file"});
  }
  constexpr long kLittleMemoryKib = 100 * 1024;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    dir.Write("s.toml", "kind = \"count\"\nwords = [\"" + kEmet + "\"]\nskips = [1, 5]\ntext = \"" +
                            c.text + "\"\n");
    const ProgramOutcome run = Study(dir, "run s.toml");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "quorel-study: s.toml: the text " + c.text + " " + c.cause + "\n");
    EXPECT_LT(run.max_rss_kib, kLittleMemoryKib);

    const ProgramOutcome written =
        Study(dir, "count --write-study w.toml --data " + c.text + " " + kEmet + " 1 5");
    EXPECT_EQ(written.status, 2);
    EXPECT_EQ(written.err,
              "quorel-study: the text " + c.text + " " + c.cause + "; no study file written\n");
    EXPECT_FALSE(fs::exists(dir.path() / "w.toml"));
    EXPECT_LT(written.max_rss_kib, kLittleMemoryKib);
  }
  // Every program that reads a data file refuses the large one by its size.
  for (const auto& [program, arguments] : std::vector<std::pair<std::string, std::string>>{
           {QUOREL_STUDY_PROGRAM, "count --data large.DSF " + kEmet + " 1 5"},
           {QUOREL_SEARCH_PROGRAM, "--data large.DSF " + kEmet + " 1 5"}}) {
    SCOPED_TRACE(program);
    const ProgramOutcome run = test::Run(Call(program, Words(arguments), dir.path()));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("large.DSF in the folder " + dir.path().string() + " holds more than"),
              std::string::npos)
        << run.err;
    EXPECT_LT(run.max_rss_kib, kLittleMemoryKib);
  }
}

}  // namespace
}  // namespace quorel
