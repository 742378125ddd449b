// SPDX-License-Identifier: GPL-3.0-or-later
// Standard output is written one way in every program: a write that fails (a full device, a
// closed stdout, a pipe whose reader has gone) is said once on stderr and ends the run with
// status 3, never 0 — the help, the version and quorel-mkdsf's report too.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "program_runner.h"
#include "temp_dir.h"

namespace quorel {
namespace {

using test::Call;
using test::ProgramOutcome;
using test::Stdout;
using test::TempDir;
using test::Words;

struct OutputCase {
  const char* program;
  std::string arguments;
};

std::vector<OutputCase> OutputCases() {
  std::vector<OutputCase> cases = {
      {QUOREL_SEARCH_PROGRAM, "--help"},
      {QUOREL_SEARCH_PROGRAM, "--version"},
      {QUOREL_MKDSF_PROGRAM, "--version"},
      {QUOREL_MKDSF_PROGRAM, "--force --demo out.DSF"},  // its report
      {QUOREL_STUDY_PROGRAM, "--help"},
      {QUOREL_STUDY_PROGRAM, "count --help"},
      {QUOREL_STUDY_PROGRAM, "--version"},
      {QUOREL_STUDY_PROGRAM, "editions Quorel.DSF Quorel.DSF"},
      {QUOREL_STUDY_PROGRAM, "editions --json Quorel.DSF Quorel.DSF"},
  };
#ifdef QUOREL_MATRIX_PROGRAM
  cases.push_back({QUOREL_MATRIX_PROGRAM, "--help"});
  cases.push_back({QUOREL_MATRIX_PROGRAM, "--version"});
#endif
  return cases;
}

TEST(StandardOutput, AFailedWriteIsSaidOnceAndIsNoSuccess) {
  TempDir dir;
  dir.Write("Quorel.DSF", std::string(100, '\x80'));
  const struct {
    Stdout out;
    bool ignore_sigpipe;
    const char* cause;
  } failures[] = {
      {Stdout::kDevFull, false, "No space left on device"},
      {Stdout::kClosed, false, "it is closed"},
      {Stdout::kBrokenPipe, true, "Broken pipe"},
  };
  for (const OutputCase& c : OutputCases()) {
    for (const auto& failure : failures) {
      SCOPED_TRACE(std::string(c.program) + " " + c.arguments + ", " + failure.cause);
      test::Invocation invocation = Call(c.program, Words(c.arguments), dir.path());
      invocation.out = failure.out;
      invocation.ignore_sigpipe = failure.ignore_sigpipe;
      const ProgramOutcome run = test::Run(invocation);
      EXPECT_EQ(run.status, 3) << run.err;
      EXPECT_NE(run.err.find(failure.cause), std::string::npos) << run.err;
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
  }
}

}  // namespace
}  // namespace quorel
