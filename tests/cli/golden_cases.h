// SPDX-License-Identifier: GPL-3.0-or-later
// The command lines whose output is kept as golden files in tests/cli/.
#pragma once

#include <string>
#include <vector>

namespace quorel::test {

// The text a case runs on, made afresh in the case's folder.
enum class GoldenTextKind {
  kNone,   // an empty folder
  kDemo,   // Quorel.DSF from quorel-mkdsf --demo, and words.txt, a word list
  kVerses  // Quorel.DSF and Quorel.verses from the small Michigan-Claremont text (text.mc),
           // other/ the same from its other edition (other.mc), and list.txt, a list of pairs
};

// A program of the project ("quorel-study", ...) and its arguments, run in the case's folder.
struct GoldenCommand {
  std::string program;
  std::vector<std::string> arguments;
};

struct GoldenCase {
  std::string name;  // the golden file is tests/cli/PROGRAM/NAME.golden
  GoldenTextKind text = GoldenTextKind::kNone;
  GoldenCommand command;
  std::vector<GoldenCommand> before;  // run first (they must succeed); their output is not kept
};

std::vector<GoldenCase> GoldenCases();

}  // namespace quorel::test
