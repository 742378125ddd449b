// SPDX-License-Identifier: GPL-3.0-or-later
// The texts the golden command-line cases run on, all made by the tests: the demo text, and a
// small Michigan-Claremont text with verses (and a second edition of it) that quorel-mkdsf
// turns into a data file with its verse index. Nothing here comes from a real text.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace quorel::test {

// One chapter of the verse text: its book's number (1 Genesis, 2 Exodus), its number and its
// number of verses.
struct GoldenChapter {
  int book;
  int chapter;
  int verses;
};

inline constexpr GoldenChapter kGoldenChapters[] = {{1, 1, 20}, {1, 2, 20}, {2, 1, 20}, {2, 2, 15}};

// The verse lines of the small text: "BOOK CHAPTER VERSE" and eight words of five letters drawn
// from alef to vav (the first six letters, so that short words of them have many finds),
// 3000 letters in all, the same on every machine (std::mt19937 is fixed by the standard).
inline std::vector<std::string> GoldenVerseLines() {
  constexpr char kLetters[] = ")BGDHW";
  std::mt19937 random(1994);
  std::vector<std::string> lines;
  for (const GoldenChapter& chapter : kGoldenChapters) {
    for (int verse = 1; verse <= chapter.verses; ++verse) {
      std::string line = std::to_string(chapter.book) + " " + std::to_string(chapter.chapter) +
                         " " + std::to_string(verse);
      for (int word = 0; word < 8; ++word) {
        line += ' ';
        for (int letter = 0; letter < 5; ++letter) {
          line += kLetters[random() % 6];
        }
      }
      lines.push_back(line);
    }
  }
  return lines;
}

inline std::string JoinedLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line + "\n";
  }
  return text;
}

// The small text in the Michigan-Claremont transliteration, as quorel-mkdsf --mc reads it.
inline std::string GoldenVerseText() {
  return JoinedLines(GoldenVerseLines());
}

// Another edition of the small text: a letter left out of Genesis 1:3, one added to
// Genesis 2:7, one changed in Exodus 1:2 and two added to Exodus 2:5. `offset` counts from the
// verse's first letter, blanks between words included.
inline std::string GoldenOtherEditionText() {
  std::vector<std::string> lines = GoldenVerseLines();
  const auto letters = [&lines](std::size_t line, std::size_t offset) -> std::size_t {
    std::size_t at = 0;
    for (int blank = 0; blank < 3; ++blank) {
      at = lines[line].find(' ', at) + 1;
    }
    return at + offset;
  };
  lines[2].erase(letters(2, 7), 1);
  lines[26].insert(letters(26, 12), "T");
  lines[41][letters(41, 20)] = 'Z';
  lines[64].insert(letters(64, 30), "$$");
  return JoinedLines(lines);
}

}  // namespace quorel::test
