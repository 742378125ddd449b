// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/letter_text.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "temp_dir.h"

namespace quorel {
namespace {

using test::TempDir;

// On a failed load this records the failure and returns an empty Text, so the test's later
// expectations fail instead of dereferencing an empty result.
Text LoadOk(const std::filesystem::path& file) {
  Expected<Text> loaded = LoadLetterText(file);
  EXPECT_TRUE(loaded.has_value()) << loaded.error();
  return loaded ? std::move(*loaded) : Text();
}

// This returns an empty string when the load unexpectedly succeeds, so every find on it misses and
// the calling expectation fails too.
std::string Failure(const std::filesystem::path& file) {
  Expected<Text> loaded = LoadLetterText(file);
  EXPECT_FALSE(loaded.has_value());
  return loaded ? std::string() : loaded.error();
}

TEST(LetterText, FullFileOfLettersLeavesNoBlank) {
  TempDir dir;
  // Byte k is 0x80 + k % 27, so the 27 letter bytes repeat through the file. Position p then holds
  // the letter 0x05D0 + (p − 1) % 27, and position 28 is alef again.
  std::string bytes(TEXT_LENGTH, '\0');
  for (std::size_t k = 0; k < bytes.size(); ++k) {
    bytes[k] = static_cast<char>(0x80 + k % 27);
  }
  const Text text = LoadOk(dir.Write("Quorel.DSF", bytes));
  EXPECT_EQ(text.Letters().find(u' '), std::u16string_view::npos);
  EXPECT_EQ(text.At(1), u'\u05D0');
  EXPECT_EQ(text.At(TEXT_LENGTH), char16_t(0x05D0 + (TEXT_LENGTH - 1) % 27));
}

TEST(LetterText, EmptyFileGivesBlanksOnly) {
  TempDir dir;
  // An empty file is still a full-length text: every position is a blank, and the padded text is
  // 50 positions longer.
  const Text text = LoadOk(dir.Write("Quorel.DSF", ""));
  EXPECT_EQ(text.Letters(), std::u16string(TEXT_LENGTH, u' '));
  EXPECT_EQ(text.Padded(), std::u16string(TEXT_LENGTH + 50, u' '));
}

// The 27 letter bytes, 0x80 to 0x9A, fill positions 1 to 27, and every position after them is a
// blank.
TEST(LetterText, TheLetterBytesGiveAlefToTavInOrderThenBlanks) {
  TempDir dir;
  std::string bytes;
  for (int b = 0x80; b <= 0x9A; ++b) {
    bytes.push_back(static_cast<char>(b));
  }
  const Text text = LoadOk(dir.Write("Quorel.DSF", bytes));
  for (int p = 1; p <= 27; ++p) {
    EXPECT_EQ(text.At(p), char16_t(0x05D0 + p - 1)) << p;
  }
  EXPECT_EQ(text.At(11), u'\u05DA') << "0x8A is final kaf, kept as it stands";
  EXPECT_EQ(text.Letters().substr(27), std::u16string(TEXT_LENGTH - 27, u' '));
}

TEST(LetterText, ByteRuleGoesThroughTheHebrewCodePage) {
  struct Case {
    unsigned char byte;
    char16_t character;
  };
  // Each expected character is the Windows-1255 character of the byte plus 0x60. For example, 0x80
  // + 0x60 = 0xE0 is alef, and 0x20 + 0x60 = 0x80 is the euro sign.
  const Case cases[] = {
      {0x00, u'\u0060'}, {0x01, u'\u0061'}, {0x0D, u'\u006D'},
      {0x0A, u'\u006A'}, {0x20, u'\u20AC'},  // not a blank
      {0x21, u'\uFFFD'},                     // Windows-1255 leaves 0x81 unassigned
      {0x60, u'\u05B0'},                     // sheva
      {0x9D, u'\u200E'},                     // left-to-right mark
      {0x80, u'\u05D0'},                     // alef
      {0x9A, u'\u05EA'},                     // tav
      {0x9E, u'\u200F'},                     // right-to-left mark
      {0x9F, u'\uFFFD'},                     // unassigned, the last byte a file may hold
  };
  // Every byte below 0xA0 loads, the k-th byte of the file at position k + 1, through the
  // same rule: a file of all of them, in order.
  std::string every_byte;
  for (int b = 0x00; b < 0xA0; ++b) {
    every_byte.push_back(static_cast<char>(b));
  }
  TempDir dir;
  const Text text = LoadOk(dir.Write("Quorel.DSF", every_byte));
  for (const Case& c : cases) {
    EXPECT_EQ(CharacterForByte(c.byte), c.character) << int(c.byte);
    EXPECT_EQ(text.At(c.byte + 1), c.character) << "loaded " << int(c.byte);
  }
  // This loop checks every byte against CharacterForByte, not only the listed cases. A file byte
  // therefore loads the same way as the function maps it on its own.
  for (int b = 0x00; b < 0xA0; ++b) {
    EXPECT_EQ(text.At(b + 1), CharacterForByte(static_cast<unsigned char>(b))) << b;
  }
  EXPECT_EQ(text.At(0xA0 + 1), u' ') << "the text goes on blank after the file";
}

// Carriage return and line feed are not dropped. Through the byte rule they become 'm' and 'j',
// each at its own position, so the letter after them is at position 4.
TEST(LetterText, LineBreakTakesTwoPositions) {
  TempDir dir;
  const Text text = LoadOk(dir.Write("Quorel.DSF", std::string("\x80\x0D\x0A\x81", 4)));
  EXPECT_EQ(text.Letters().substr(0, 5), u"\u05D0mj\u05D1 ");
}

TEST(LetterText, PaddedTextFramesTheLettersWithBlanks) {
  TempDir dir;
  // The first and last bytes differ from the 0x85 filler, so the checks can tell where the letters
  // begin and end inside the padding.
  std::string bytes(TEXT_LENGTH, '\x85');
  bytes.front() = '\x80';
  bytes.back() = '\x9A';
  const Text text = LoadOk(dir.Write("Quorel.DSF", bytes));
  const std::u16string_view padded = text.Padded();
  ASSERT_EQ(padded.size(), std::size_t(TEXT_LENGTH + 50));
  // The padding is 25 blanks on each side, so position p of the text is at index p + 24.
  EXPECT_EQ(padded.substr(0, 25), std::u16string(25, u' '));
  EXPECT_EQ(padded[25], text.At(1));                          // position 26
  EXPECT_EQ(padded[TEXT_LENGTH + 24], text.At(TEXT_LENGTH));  // position TEXT_LENGTH + 25
  EXPECT_EQ(padded.substr(TEXT_LENGTH + 25), std::u16string(25, u' '));
}

TEST(LetterText, FailuresNameFileFolderAndCause) {
  TempDir dir;
  const std::string folder = dir.path().string();
  struct Case {
    std::string name;
    std::string bytes;
    std::string cause;
  };
  // "too long" fails on size alone, at one byte more than TEXT_LENGTH (304805). "high byte last"
  // is exactly TEXT_LENGTH bytes long, so it passes the size check, and the out-of-range byte is
  // named by its 1-based position.
  const Case cases[] = {
      {"too long", std::string(TEXT_LENGTH + 1, '\x80'), "holds more than 304805 bytes"},
      {"high byte first", std::string("\xA0\x80", 2), "holds the byte 0xA0 at position 1"},
      {"high byte last", std::string(TEXT_LENGTH - 1, '\x80') + "\xFF",
       "holds the byte 0xFF at position 304805"},
  };
  // Each case writes over the same file, and the message must name the file, the folder and the
  // cause in that order.
  for (const Case& c : cases) {
    const std::string failure = Failure(dir.Write("Quorel.DSF", c.bytes));
    EXPECT_NE(failure.find("Quorel.DSF in the folder " + folder + " " + c.cause), std::string::npos)
        << c.name << ": " << failure;
  }
  // With the file gone, the same path must give the "not found" failure, not one of the read
  // failures above.
  std::filesystem::remove(dir.path() / "Quorel.DSF");
  EXPECT_NE(Failure(dir.path() / "Quorel.DSF").find("was not found"), std::string::npos);
}

TEST(LetterText, RefusesWhatIsNoRegularFileWithoutOpeningIt) {
  TempDir dir;
  // A folder with the data file's name must be refused before anything is read from it.
  std::filesystem::create_directory(dir.path() / "Quorel.DSF");
  EXPECT_NE(Failure(dir.path() / "Quorel.DSF").find("is a folder"), std::string::npos);

  // The pipe goes in a second scratch folder, so it does not collide with the folder of the same
  // name above.
  TempDir other;
  const std::filesystem::path pipe = other.path() / "Quorel.DSF";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // Opening a pipe with no writer would block for ever.
  EXPECT_NE(Failure(pipe).find("is a named pipe, not a regular file"), std::string::npos);
  // Reading /dev/zero would never reach an end, so it has to be refused by its file type.
  EXPECT_NE(Failure("/dev/zero").find("is a device, not a regular file"), std::string::npos);
}

TEST(LetterText, UnreadableFileIsAFailure) {
  // Without this skip, root would open the file despite its permissions and the test would fail.
  if (geteuid() == 0) {
    GTEST_SKIP() << "root reads files whatever their permissions";
  }
  TempDir dir;
  const auto file = dir.Write("Quorel.DSF", "\x80\x81");
  // TempDir adds owner permissions back before removal, so the scratch folder can still be
  // deleted.
  std::filesystem::permissions(file, std::filesystem::perms::none);
  EXPECT_NE(Failure(file).find("could not be opened"), std::string::npos);
}

// This changes the process's working directory, so it must be restored before the test ends;
// otherwise later tests would run inside a folder that TempDir removes.
TEST(LetterText, ReadsFromTheWorkingDirectoryAndSeesAReplacedFile) {
  TempDir dir;
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  dir.Write("Quorel.DSF", "\x80");
  // The file written is Quorel.DSF, and loading kDataFileName must find it, so that name resolves
  // against the working directory.
  EXPECT_EQ(LoadOk(kDataFileName).At(1), u'\u05D0');
  // The second load must see the rewritten byte, so nothing from the first load is reused.
  dir.Write("Quorel.DSF", "\x81");
  EXPECT_EQ(LoadLetterText()->At(1), u'\u05D1');
  std::filesystem::current_path(previous);
}

}  // namespace
}  // namespace quorel
