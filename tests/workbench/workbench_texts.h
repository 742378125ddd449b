// SPDX-License-Identifier: GPL-3.0-or-later
// A small text with verses for the workbench's tests, made by the test: Michigan-Claremont lines
// of Genesis 1-2 and Exodus 1 of letters drawn from alef to vav (so that short words have many
// finds), which quorel-mkdsf turns into a data file with its verse index.
#pragma once

#include <filesystem>
#include <random>
#include <string>

#include "../program_runner.h"

namespace quorel::test {

// Writes `folder`/V.DSF and its verse index V.verses; gives the data file, or an empty path
// when quorel-mkdsf failed.
inline std::filesystem::path MakeVerseText(const std::filesystem::path& folder) {
  constexpr char kLetters[] = ")BGDHW";
  std::mt19937 random(2026);
  std::string lines;
  for (const auto& [book, chapter] : {std::pair{1, 1}, {1, 2}, {2, 1}}) {
    for (int verse = 1; verse <= 12; ++verse) {
      lines += std::to_string(book) + " " + std::to_string(chapter) + " " + std::to_string(verse);
      for (int word = 0; word < 8; ++word) {
        lines += ' ';
        for (int letter = 0; letter < 5; ++letter) {
          lines += kLetters[random() % 6];
        }
      }
      lines += '\n';
    }
  }
  const std::filesystem::path source = folder / "verses.mc";
  {
    std::FILE* out = std::fopen(source.c_str(), "w");
    std::fwrite(lines.data(), 1, lines.size(), out);
    std::fclose(out);
  }
  const ProgramOutcome made =
      Run(Call(QUOREL_MKDSF_PROGRAM, {"--mc", source.string(), (folder / "V.DSF").string()}));
  return made.status == 0 ? folder / "V.DSF" : std::filesystem::path();
}

}  // namespace quorel::test
