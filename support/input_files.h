// SPDX-License-Identifier: GPL-3.0-or-later
// The files this run has read (a data file, its verse index, a word list, a study file), so that
// no output of the run is written over one of them: `-o Quorel.DSF` or a picture named like the
// data file would otherwise replace the very text it came from. Every reader notes its file here,
// and the one module that opens output files asks.
#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <vector>

namespace quorel {

namespace input_files_detail {
struct Registry {
  std::mutex lock;
  std::vector<std::filesystem::path> files;  // absolute
};
inline Registry& Read() {
  static Registry registry;
  return registry;
}
}  // namespace input_files_detail

// Notes that this run reads `file`.
inline void NoteInputFile(const std::filesystem::path& file) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(file, error);
  input_files_detail::Registry& registry = input_files_detail::Read();
  const std::lock_guard<std::mutex> held(registry.lock);
  registry.files.push_back(error ? file : std::move(absolute));
}

// The file this run read that `output` names (the same file, by whatever path), if any.
inline std::optional<std::filesystem::path> InputFileAt(const std::filesystem::path& output) {
  input_files_detail::Registry& registry = input_files_detail::Read();
  const std::lock_guard<std::mutex> held(registry.lock);
  for (const std::filesystem::path& input : registry.files) {
    std::error_code error;
    if (std::filesystem::equivalent(output, input, error) && !error) {
      return input;
    }
  }
  return std::nullopt;
}

}  // namespace quorel
