// SPDX-License-Identifier: GPL-3.0-or-later
// Running quorel-mkdsf as a process without a shell, through the tests' one program runner.
#pragma once

#include <string>
#include <utility>

#include "program_runner.h"
#include "temp_dir.h"

namespace quorel::test {

// Runs quorel-mkdsf in `dir` with `arguments` (split at blanks), stdin from `in`: /dev/null
// unless told.
inline ProgramOutcome RunMkdsf(const TempDir& dir, const std::string& arguments,
                               Stdin in = Stdin::Null()) {
  Invocation invocation = Call(QUOREL_MKDSF_PROGRAM, Words(arguments), dir.path());
  invocation.in = std::move(in);
  return Run(invocation);
}

}  // namespace quorel::test
