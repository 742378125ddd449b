// SPDX-License-Identifier: GPL-3.0-or-later
// quorel-study tried as a hostile user would: a study's text that is no data file, parts of
// another study taken for this one's, seeds at the edge of their range, and reports that cannot
// be written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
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

// אמת in UTF-8, and a text of 3000 letters that holds it here and there.
const std::string kEmet = "\xD7\x90\xD7\x9E\xD7\xAA";
const std::string kText = [] {
  std::u16string letters;
  for (int i = 0; i < 3000; ++i) {
    letters += u"אבגדהוזחטיכלמנסעפצקרשת"[(i * 7 + i / 13) % 22];
  }
  return test::DataFileBytes(letters);
}();
const std::string kStudy =
    "kind = \"count\"\nwords = [\"" + kEmet + "\"]\nskips = [1, 20]\ncontrols = 6\nseed = 2\n";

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
  // Far below what reading the whole file would take (GBs), and above what the address
  // sanitizer's own bookkeeping adds to a small program (about 130 MB).
  constexpr long kLittleMemoryKib = 400 * 1024;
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

// Whether any file below `dir` is named PWNED: a command that a name smuggled into a script ran.
bool Pwned(const TempDir& dir) {
  for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
    if (entry.path().filename() == "PWNED") {
      return true;
    }
  }
  return false;
}

// The line of `script` that starts with `start`, without its line break.
std::string LineOf(const std::string& script, const std::string& start) {
  const std::size_t at = script.find("\n" + start);
  return at == std::string::npos ? "" : script.substr(at + 1, script.find('\n', at + 1) - at - 1);
}

// A study in a folder of a hostile name: the job scripts of `submit --dry-run`, run with bash as
// Slurm would run them, make the parts and the result one run gives, and nothing else; their
// #SBATCH lines hold each value as one word, with % escaped where Slurm would expand it. What no
// script can hold (a line break ended "#SBATCH --output=" and ran the rest as a command) is
// refused in one sentence.
TEST(StudyFaults, JobScriptsHoldHostileNamesAsTheyAre) {
  struct Case {
    std::string folder;
    std::string output;  // the value of #SBATCH --output after the test's folder, or the refusal
  };
  const std::string parts = "/s.parts/slurm-%A_%a.out";
  const std::vector<Case> cases = {
      {"a b", "\"/a b" + parts + "\""},
      {"50%j", "/50%%j" + parts},
      {"it's", "\"/it's" + parts + "\""},
      {"say \"hi\"", "\"/say \\\"hi\\\"" + parts + "\""},
      {"$(touch PWNED)", "\"/$(touch PWNED)" + parts + "\""},
      {"`touch PWNED`", "\"/`touch PWNED`" + parts + "\""},
      {"#;touch PWNED", "\"/#;touch PWNED" + parts + "\""},
      {"nl\ntouch PWNED;#",
       "the study file's path holds a control character, such as a line break, which no job "
       "script can hold; rename the folder or the file; nothing submitted"},
      {"tab\tx", "the study file's path holds a control character"},
      {"back\\slash", "holds a backslash, which Slurm's --output reads as an instruction"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    TempDir dir;
    fs::create_directory(dir.path() / c.folder);
    dir.Write(c.folder + "/Quorel.DSF", kText);
    dir.Write(c.folder + "/s.toml", kStudy);
    const std::string study = c.folder + "/s.toml";
    const ProgramOutcome dry =
        test::Run(Call(QUOREL_STUDY_PROGRAM,
                       {"submit", "--slurm", "--shards", "2", "--dry-run", study}, dir.path()));
    if (c.output[0] != '/' && c.output[0] != '"') {
      EXPECT_EQ(dry.status, 2);
      EXPECT_NE(dry.err.find(c.output), std::string::npos) << dry.err;
      EXPECT_EQ(std::count(dry.err.begin(), dry.err.end(), '\n'), 1) << dry.err;
      EXPECT_EQ(dry.out, "");
      continue;
    }
    ASSERT_EQ(dry.status, 0) << dry.err;
    const std::size_t merge_at = dry.out.find("\n#!/bin/sh\n");
    ASSERT_NE(merge_at, std::string::npos) << dry.out;
    const std::string array = dry.out.substr(0, merge_at + 1);
    EXPECT_EQ(LineOf(array, "#SBATCH --output="),
              "#SBATCH --output=" + (c.output[0] == '"' ? std::string("\"") : "") +
                  dir.path().string() + c.output.substr(c.output[0] == '"' ? 1 : 0));
    dir.Write("array.sh", array);
    dir.Write("merge.sh", dry.out.substr(merge_at + 1));
    fs::create_directory(dir.path() / (c.folder + "/s.parts"));
    for (const std::string task : {"1", "2"}) {
      test::Invocation shard = Call("/bin/bash", {"array.sh"}, dir.path());
      shard.environment = {"SLURM_ARRAY_TASK_ID=" + task};
      const ProgramOutcome ran = test::Run(shard);
      EXPECT_EQ(ran.status, 0) << ran.err;
    }
    const ProgramOutcome merged = test::Run(Call("/bin/bash", {"merge.sh"}, dir.path()));
    EXPECT_EQ(merged.status, 0) << merged.err;
    const ProgramOutcome one = test::Run(Call(QUOREL_STUDY_PROGRAM, {"run", study}, dir.path()));
    EXPECT_EQ(test::ReadFile(dir.path() / (c.folder + "/s.result.txt")), one.out);
    EXPECT_FALSE(Pwned(dir));
  }
}

// submit --missing runs again every part that merge would refuse: one of a study file with another
// seed, one made before the study file was edited, one of another text. It used to take them
// for complete and submit nothing.
TEST(StudyFaults, MissingResubmitsThePartsOfAnotherStudy) {
  TempDir dir;
  for (const std::string folder : {"other-seed", "other-text"}) {
    fs::create_directory(dir.path() / folder);
    dir.Write(folder + "/Quorel.DSF", folder == "other-text" ? kText.substr(7) : kText);
  }
  dir.Write("Quorel.DSF", kText);
  dir.Write("other-seed/s.toml", "kind = \"count\"\nwords = [\"" + kEmet +
                                     "\"]\nskips = [1, 20]\ncontrols = 6\nseed = 3\n");
  dir.Write("other-text/s.toml", kStudy);
  dir.Write("s.toml", kStudy);
  fs::create_directory(dir.path() / "s.parts");
  const auto shard = [&dir](const std::string& study, const std::string& k) {
    ASSERT_EQ(Study(dir, "run --shard " + k + "/3 -o s.parts/part-" + k + ".json " + study).status,
              0);
  };
  shard("other-seed/s.toml", "1");
  shard("s.toml", "2");  // then the study file is edited
  dir.Write("s.toml", kStudy + "# edited\n");
  shard("other-text/s.toml", "3");
  const ProgramOutcome foreign = Study(dir, "submit --slurm --shards 3 --missing --dry-run s.toml");
  EXPECT_EQ(foreign.status, 0) << foreign.err;
  EXPECT_NE(foreign.out.find("#SBATCH --array=1,2,3\n"), std::string::npos) << foreign.out;
  EXPECT_NE(foreign.err.find("s.parts/part-2.json was not made from this study file and text"),
            std::string::npos)
      << foreign.err;

  for (const std::string k : {"1", "2", "3"}) {
    shard("s.toml", k);
  }
  const ProgramOutcome whole = Study(dir, "submit --slurm --shards 3 --missing --dry-run s.toml");
  EXPECT_EQ(whole.status, 0);
  EXPECT_EQ(whole.err, "quorel-study: all 3 parts are there and complete; nothing submitted\n");
  EXPECT_EQ(Study(dir, "merge s.parts/part-1.json s.parts/part-2.json s.parts/part-3.json").status,
            0);
}

// Every seed the command line takes runs again from the study file written with it: one of 2^63
// or more, which TOML cannot hold as a number, is written in quotes (it was written as a
// negative number, which run refused); a smaller one is written as it always was.
TEST(StudyFaults, EverySeedRunsAgainFromItsStudyFile) {
  TempDir dir;
  dir.Write("Quorel.DSF", kText);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"0", "seed = 0\n"},
      {"9223372036854775807", "seed = 9223372036854775807\n"},
      {"9223372036854775808", "seed = \"9223372036854775808\"\n"},
      {"18446744073709551615", "seed = \"18446744073709551615\"\n"},
  };
  for (const auto& [seed, line] : cases) {
    SCOPED_TRACE(seed);
    const std::string typed = "count --controls 3 --seed " + seed + " " + kEmet + " 1 20";
    ASSERT_EQ(Study(dir, typed + " --write-study s.toml").status, 0);
    EXPECT_NE(test::ReadFile(dir.path() / "s.toml").find(line), std::string::npos);
    const ProgramOutcome one = Study(dir, typed);
    const ProgramOutcome run = Study(dir, "run s.toml");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, one.out.size()), one.out);
  }
  dir.Write("s.toml", "kind = \"count\"\nwords = [\"" + kEmet + "\"]\nskips = [1, 5]\nseed = -1\n");
  EXPECT_EQ(Study(dir, "run s.toml").err,
            "quorel-study: s.toml line 4: \"seed\" must be a whole number of 0 or more\n");
}

// A report that cannot be written is said to be lost, never dropped without a word.
TEST(StudyFaults, AReportThatCannotBeWrittenIsSaidToBeLost) {
  TempDir dir;
  dir.Write("Quorel.DSF", kText);
  dir.Write("s.toml", kStudy);
  test::Invocation dry =
      Call(QUOREL_STUDY_PROGRAM, Words("submit --slurm --shards 2 --dry-run s.toml"), dir.path());
  dry.out = test::Stdout::kClosed;
  const ProgramOutcome closed = test::Run(dry);
  EXPECT_EQ(closed.status, 3);
  EXPECT_EQ(closed.err, "quorel-study: could not write the job scripts to stdout: it is closed\n");

  fs::create_directory(dir.path() / "books");
  dir.Write("books/Ruth.xml", "<osis><div osisID=\"Ruth\"><verse osisID=\"Ruth.1.1\"><w>" + kEmet +
                                  "</w></verse></div></osis>");
  test::Invocation osis =
      Call(QUOREL_MKDSF_PROGRAM, Words("--osis books/Ruth.xml out.DSF"), dir.path());
  osis.out = test::Stdout::kClosed;
  const ProgramOutcome lost = test::Run(osis);
  EXPECT_EQ(lost.status, 3);  // never a success
  EXPECT_EQ(lost.err.substr(lost.err.find("quorel-mkdsf: warning: the data file was written")),
            "quorel-mkdsf: warning: the data file was written, but its report could not be "
            "written to stdout: it is closed\n");
  EXPECT_EQ(test::ReadFile(dir.path() / "out.DSF").size(), 3u);
}

// The partition and the time limit are the user's words too.
TEST(StudyFaults, PartitionAndTimeStayOneWordOfTheirLine) {
  TempDir dir;
  dir.Write("Quorel.DSF", kText);
  dir.Write("s.toml", kStudy);
  struct Case {
    std::vector<std::string> options;
    std::string line;  // the #SBATCH line, or the refusal
  };
  const std::vector<Case> cases = {
      {{"--partition", "short"}, "#SBATCH --partition=short"},
      {{"--partition", "a b"}, "#SBATCH --partition=\"a b\""},
      {{"--time", "1:00 # x"}, "#SBATCH --time=\"1:00 # x\""},
      {{"--partition", "short\ntouch PWNED"},
       "quorel-study: --partition holds a control character, such as a line break; nothing "
       "submitted\n"},
      {{"--time", "1:00\ntouch PWNED"},
       "quorel-study: --time holds a control character, such as a line break; nothing "
       "submitted\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<std::string> arguments = {"submit", "--slurm", "--shards", "2", "--dry-run"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.push_back("s.toml");
    const ProgramOutcome dry = test::Run(Call(QUOREL_STUDY_PROGRAM, arguments, dir.path()));
    if (c.line.rfind("#SBATCH", 0) != 0) {
      EXPECT_EQ(dry.status, 2);
      EXPECT_EQ(dry.err, c.line);
      EXPECT_EQ(dry.out, "");
      continue;
    }
    ASSERT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(LineOf(dry.out, c.line.substr(0, c.line.find('=') + 1)), c.line);
  }
}

}  // namespace
}  // namespace quorel
