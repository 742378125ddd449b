// SPDX-License-Identifier: GPL-3.0-or-later
// A letter text of any length: the letters a data file holds, one byte a letter, with blanks on
// each side so that a view can cut the letters around any position without a bounds test, and
// the verse index that names where its verses start, when it has one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "support/expected.h"
#include "text/verse_index.h"

namespace quorel {

// Blanks on each side of the letters in Padded().
inline constexpr std::int64_t kPadding = 25;
// The most positions a text can have: every position fits a 32-bit signed number, padding
// included.
inline constexpr std::int64_t kLongestText =
    std::numeric_limits<std::int32_t>::max() - 2 * kPadding;

class Text {
 public:
  // No positions at all.
  Text() : Text(0) {}
  // `positions` blanks, 0 <= positions <= kLongestText.
  explicit Text(std::int64_t positions);

  // How many positions the text has: 1..Length().
  std::int64_t Length() const { return length_; }
  // The character at 1-based position p, 1 <= p <= Length().
  char16_t At(std::int64_t p) const { return padded_[static_cast<std::size_t>(p + kPadding - 1)]; }
  // Positions 1..Length().
  std::u16string_view Letters() const {
    return std::u16string_view(padded_).substr(kPadding, static_cast<std::size_t>(length_));
  }
  // kPadding blanks, the letters, kPadding blanks: position p of the text is index
  // p + kPadding - 1.
  std::u16string_view Padded() const { return padded_; }
  // How many letters the data file held, 0..Length(); the positions after them are blanks.
  std::int64_t FileLength() const { return file_length_; }
  // Positions 1..FileLength(): the letters the data file held, without the blanks after them.
  std::u16string_view FileLetters() const {
    return Letters().substr(0, static_cast<std::size_t>(file_length_));
  }
  // Where its verses start, when the text has a verse index; null otherwise.
  const VerseIndex* Verses() const { return verses_ ? &*verses_ : nullptr; }
  // Why the verse index beside its data file was not used (it does not fit the text), or empty.
  const std::string& VersesRefused() const { return verses_refused_; }

  // Puts the character that the byte rule gives for `byte` at position p. The byte must be
  // below 0xA0.
  void SetFromByte(std::int64_t p, unsigned char byte);
  // The verse index as LoadVerseIndex read it: one, none, or why the one there was refused.
  void SetVerses(Expected<std::optional<VerseIndex>> verses);

 private:
  std::u16string padded_;
  std::int64_t length_ = 0;
  std::int64_t file_length_ = 0;
  std::optional<VerseIndex> verses_;
  std::string verses_refused_;
};

// The byte rule: a data-file byte below 0xA0 stands for the character whose Windows-1255 code
// is the byte plus 0x60.
char16_t CharacterForByte(unsigned char byte);

// Turns the bytes of a data file into a text of their own length; fails on a byte from 0xA0 to
// 0xFF, or on more than kLongestText bytes, with the cause alone ("holds ..."), without the file.
Expected<Text> TextFromBytes(std::string_view bytes);
// The same into a text of `positions` positions, blanks after the bytes' letters; fails, before
// any other test, on more bytes than positions.
Expected<Text> TextFromBytes(std::string_view bytes, std::int64_t positions);

// Whether the file at `file`, where there is one, could be read as a data file of any length,
// found out without opening it: it must be a regular file of at most kLongestText bytes. A failure
// is the cause alone, as LoadText words it after the file's name ("is a device, not a regular
// file"); no file there is no failure.
Expected<void> CheckDataFileIfThere(const std::filesystem::path& file);

// Reads the data file at `file` as a text of its own length, whatever that is. Refuses what is
// not a regular file (a folder, a named pipe, a device) without opening it, and a larger file than
// a text may be by its size, without reading it. A failure is one
// sentence that names the file, its folder and the cause.
Expected<Text> LoadText(const std::filesystem::path& file);
// LoadText, refusing a file that holds no letters at all: there is nothing to search.
Expected<Text> LoadTextWithLetters(const std::filesystem::path& file);
// Reads the data file at `file` into a text of `positions` positions; never reads more than
// positions + 1 bytes, and refuses a longer file.
Expected<Text> LoadText(const std::filesystem::path& file, std::int64_t positions);

}  // namespace quorel
