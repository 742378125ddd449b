// SPDX-License-Identifier: GPL-3.0-or-later
// A golden file: what one command line printed (its arguments, exit status, stdout and stderr)
// as one text, compared byte for byte with the file kept in tests/cli/, or written there when
// QUOREL_UPDATE_GOLDEN=1 asks for it. A change to a program's output then shows as a diff of
// that file to review.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "program_runner.h"
#include "temp_dir.h"

namespace quorel::test {

// Where the temporary folder of a run stands in a golden file, wherever it was made.
inline constexpr std::string_view kTemporaryFolder = "$TMP";

// An argument as a shell would need it typed: quoted when it holds anything but plain
// characters, so the first line of a golden file can be pasted into a shell.
inline std::string ShellWord(const std::string& word) {
  const bool plain =
      !word.empty() && word.find_first_of(" \t\n'\"\\$`*?[]<>|&;(){}#~!") == std::string::npos;
  if (plain) {
    return word;
  }
  std::string quoted = "'";
  for (const char c : word) {
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return quoted + "'";
}

// `text` with every occurrence of `from` replaced by `to`.
inline std::string ReplacedAll(std::string text, const std::string& from, std::string_view to) {
  if (from.empty()) {
    return text;
  }
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// One stream of a run under its name, its bytes as they are (CR LF line ends included); a last
// line without a line end is marked as diff marks it, so that it cannot be mistaken for one.
inline std::string StreamSection(std::string_view name, const std::string& bytes) {
  if (bytes.empty()) {
    return "--- " + std::string(name) + ": nothing\n";
  }
  std::string section = "--- " + std::string(name) + "\n" + bytes;
  if (bytes.back() != '\n') {
    section += "\n\\ no line end at the end of " + std::string(name) + "\n";
  }
  return section;
}

// The golden text of a run of `program` with `arguments` in `folder`: the command line, the exit
// status (or the signal that ended it), stdout and stderr, the folder's name replaced by $TMP.
inline std::string GoldenText(const std::string& program, const std::vector<std::string>& arguments,
                              const ProgramOutcome& outcome, const std::filesystem::path& folder) {
  std::string text = "$ " + program;
  for (const std::string& argument : arguments) {
    text += " " + ShellWord(argument);
  }
  text += "\n";
  text += outcome.signal != 0 ? "ended by signal " + std::to_string(outcome.signal) + "\n"
                              : "exit status " + std::to_string(outcome.status) + "\n";
  text += StreamSection("stdout", outcome.out);
  text += StreamSection("stderr", outcome.err);
  std::error_code ignored;
  const std::filesystem::path real = std::filesystem::canonical(folder, ignored);
  for (const std::filesystem::path& name : {folder, real}) {
    if (!name.empty()) {
      text = ReplacedAll(std::move(text), name.string(), kTemporaryFolder);
    }
  }
  return text;
}

// Where `actual` first differs from `golden`, by line, for a failure message that stays short
// however long the files are; `git diff` after QUOREL_UPDATE_GOLDEN=1 shows the whole change.
inline std::string FirstDifference(const std::string& golden, const std::string& actual) {
  std::size_t line = 1;
  std::size_t start = 0;
  while (start < golden.size() && start < actual.size()) {
    const std::size_t golden_end = std::min(golden.find('\n', start), golden.size());
    const std::size_t actual_end = std::min(actual.find('\n', start), actual.size());
    const std::string_view golden_line(golden.data() + start, golden_end - start);
    const std::string_view actual_line(actual.data() + start, actual_end - start);
    if (golden_line != actual_line) {
      return "line " + std::to_string(line) + "\n  golden: " + std::string(golden_line) +
             "\n  actual: " + std::string(actual_line);
    }
    start = golden_end + 1;
    ++line;
  }
  return "line " + std::to_string(line) + ": " +
         (golden.size() < actual.size() ? "the output goes on" : "the output ends there");
}

// True when the golden files are to be written afresh rather than compared.
inline bool UpdatingGoldenFiles() {
  const char* update = std::getenv("QUOREL_UPDATE_GOLDEN");
  return update != nullptr && std::string_view(update) == "1";
}

// Writes `text` as the golden file `file`, its folder made when needed; false when it could not.
inline bool WriteGoldenFile(const std::filesystem::path& file, const std::string& text) {
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  return out.good();
}

}  // namespace quorel::test
