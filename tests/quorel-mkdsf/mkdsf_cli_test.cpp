// SPDX-License-Identifier: GPL-3.0-or-later
// End-to-end checks of the quorel-mkdsf program: what it writes, what it refuses, what it says,
// and conversions of the real text in its other forms back to its data file.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <string>

#include "program_runner.h"
#include "run_mkdsf.h"
#include "temp_dir.h"
#include "text/letter_text.h"

namespace quorel {
namespace {

using test::ProgramOutcome;
using test::ReadFile;
using test::RunMkdsf;
using test::TempDir;
namespace fs = std::filesystem;

const std::string kShalom = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";  // shin lamed vav final-mem
// The data-file bytes the program writes for kShalom, one byte per letter, as the tests below
// compare them.
const std::string kShalomBytes = "\x99\x8C\x85\x8D";

// Two words of four letters give 8 letters: the reference "1:1", the comma and the blanks add
// nothing. Being fewer than 304805, the text is still written and exits 0, with a warning on
// stderr and the summary on stdout.
TEST(QuorelMkdsfCli, WritesQuorelDsfFromUtf8TextAndWarnsWhenItIsShort) {
  TempDir dir;
  dir.Write("text.txt", "1:1 " + kShalom + ", " + kShalom + "\n");
  const ProgramOutcome run = RunMkdsf(dir, "text.txt");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile(dir.path() / "Quorel.DSF"), kShalomBytes + kShalomBytes);
  EXPECT_EQ(run.out, "Wrote 8 letters to Quorel.DSF\n");
  EXPECT_EQ(run.err,
            "quorel-mkdsf: warning: 8 letters, fewer than the 304805 of a complete text; the "
            "window leaves positions 9 to 304805 blank\n");
}

// An existing output makes the program exit 3 and leave the file's bytes as they were. Only
// --force lets the same call replace it.
TEST(QuorelMkdsfCli, NeverReplacesAFileWithoutForce) {
  TempDir dir;
  dir.Write("text.txt", kShalom);
  dir.Write("Quorel.DSF", "old");
  const ProgramOutcome refused = RunMkdsf(dir, "text.txt");
  EXPECT_EQ(refused.status, 3);  // the output not written
  EXPECT_EQ(refused.err, "quorel-mkdsf: Quorel.DSF already exists; pass --force to replace it\n");
  EXPECT_EQ(ReadFile(dir.path() / "Quorel.DSF"), "old");

  EXPECT_EQ(RunMkdsf(dir, "--force text.txt").status, 0);
  EXPECT_EQ(ReadFile(dir.path() / "Quorel.DSF"), kShalomBytes);
}

TEST(QuorelMkdsfCli, WritesALongerTextWithANoteOrItsFirstLettersWhenAskedToTruncate) {
  TempDir dir;
  std::string text;
  // TEXT_LENGTH is 304805, so 304805 / 4 + 1 = 76202 words of four letters give 304808 letters,
  // three more than a complete text.
  for (int k = 0; k < TEXT_LENGTH / 4 + 1; ++k) {
    text += kShalom + " ";
  }
  dir.Write("long.txt", text);
  const ProgramOutcome whole = RunMkdsf(dir, "long.txt whole.DSF");
  EXPECT_EQ(whole.status, 0) << whole.err;
  EXPECT_EQ(whole.err,
            "quorel-mkdsf: note: 304808 letters: the window reads only a text of at most 304805 "
            "letters; quorel-search, quorel-matrix and quorel-study read any length with --data\n");
  EXPECT_EQ(whole.out, "Wrote 304808 letters to whole.DSF\n");
  // Without --truncate every letter is kept: 304808 letters give a file of 304808 bytes, with only
  // a note on stderr.
  EXPECT_EQ(fs::file_size(dir.path() / "whole.DSF"), std::uintmax_t(304808));

  const ProgramOutcome truncated = RunMkdsf(dir, "--truncate long.txt out.DSF");
  EXPECT_EQ(truncated.status, 0) << truncated.err;
  const std::string bytes = ReadFile(dir.path() / "out.DSF");
  // --truncate keeps the first TEXT_LENGTH letters and drops the last three.
  ASSERT_EQ(bytes.size(), std::size_t(TEXT_LENGTH));
  EXPECT_EQ(bytes.substr(0, 4), kShalomBytes);
  EXPECT_EQ(bytes.back(), '\x99') << "position 304805 = 4 * 76201 + 1 holds a word's shin";
  EXPECT_EQ(truncated.out, "Wrote 304805 letters to out.DSF\n");
}

TEST(QuorelMkdsfCli, ReadsMichiganClaremontAndStandardInput) {
  TempDir dir;
  dir.Write("text.mc", "1 1 1 $LWM $LWM\n");
  // "-" reads standard input. --mc takes the Michigan-Claremont transliteration, and --strip-refs
  // drops the "1 1 1" head. Each $LWM word must give the same four bytes as kShalom.
  EXPECT_EQ(RunMkdsf(dir, "--mc --strip-refs -", test::Stdin::File(dir.path() / "text.mc")).status,
            0);
  EXPECT_EQ(ReadFile(dir.path() / "Quorel.DSF"), kShalomBytes + kShalomBytes);
}

TEST(QuorelMkdsfCli, WritesTheVerseIndexBesideTheDataFileAndNeverLeavesAStaleOne) {
  TempDir dir;
  // Three verses: the first holds two words (letters 1 to 8), the second starts at 9 and the third
  // at 13, for 16 letters in all. Book 1 is written as Genesis and book 2 as Exodus.
  dir.Write("text.mc", "1 1 1 $LWM $LWM\n1 1 2 $LWM\n2 3 4 $LWM\n");
  fs::create_directory(dir.path() / "out");
  const ProgramOutcome run = RunMkdsf(dir, "--mc text.mc out");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "Wrote 16 letters to out/Quorel.DSF\n"
            "Wrote the verse index of 3 verses to out/Quorel.verses\n");
  // Each index line is book, chapter, verse and the 1-based position of the verse's first letter,
  // after a header with the totals.
  EXPECT_EQ(ReadFile(dir.path() / "out" / "Quorel.verses"),
            "#quorel-verse-index letters=16 verses=3\n"
            "Genesis 1 1 1\nGenesis 1 2 9\nExodus 3 4 13\n");

  dir.Write("refs.txt", "Gen 1:1 " + kShalom + "\nGen 1:2 " + kShalom + "\n");
  // With --strip-refs the "Gen 1:1" heads still make an index. The book name is kept as written,
  // and the second verse starts at 5, after four letters.
  EXPECT_EQ(RunMkdsf(dir, "--strip-refs --force refs.txt out").status, 0);
  EXPECT_EQ(ReadFile(dir.path() / "out" / "Quorel.verses"),
            "#quorel-verse-index letters=8 verses=2\nGen 1 1 1\nGen 1 2 5\n");

  dir.Write("plain.txt", kShalom);
  // A text without references writes no index, and the run deletes the index a previous run left
  // beside the data file.
  const ProgramOutcome plain = RunMkdsf(dir, "--force plain.txt out");
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.out, "Wrote 4 letters to out/Quorel.DSF\n");
  EXPECT_FALSE(fs::exists(dir.path() / "out" / "Quorel.verses")) << "the old index went with it";

  // "1 1 BR)" among lines of book, chapter and verse would start a made-up book.
  dir.Write("odd.mc", "1 1 1 $LWM\n1 1 $LWM\n");
  const ProgramOutcome odd = RunMkdsf(dir, "--mc --force odd.mc out");
  EXPECT_EQ(odd.status, 0);
  EXPECT_NE(odd.err.find("quorel-mkdsf: warning: line 2 has a reference of 2 numbers, where line "
                         "1 has 3, so no verse index was written\n"),
            std::string::npos)
      << odd.err;
  EXPECT_EQ(odd.out, "Wrote 8 letters to out/Quorel.DSF\n");
  EXPECT_FALSE(fs::exists(dir.path() / "out" / "Quorel.verses"));
}

// Another data file in the same folder has an index of its own name and leaves Quorel.verses be.
TEST(QuorelMkdsfCli, AnotherDataFileLeavesTheIndexOfQuorelDsfAlone) {
  TempDir dir;
  dir.Write("Quorel.verses", "Genesis 1 1 1\n");
  dir.Write("text.mc", "1 1 1 $LWM\n");
  // The index takes the data file's stem, so other.DSF gets other.verses. A run for another data
  // file never reads or changes Quorel.verses.
  const ProgramOutcome run = RunMkdsf(dir, "--mc text.mc other.DSF");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile(dir.path() / "other.verses"),
            "#quorel-verse-index letters=4 verses=1\nGenesis 1 1 1\n");
  dir.Write("plain.txt", kShalom);
  EXPECT_EQ(RunMkdsf(dir, "--force plain.txt other.DSF").status, 0);
  EXPECT_FALSE(fs::exists(dir.path() / "other.verses")) << "a text without references";
  EXPECT_EQ(ReadFile(dir.path() / "Quorel.verses"), "Genesis 1 1 1\n");
}

TEST(QuorelMkdsfCli, WritesIntoAFolderUnderTheDataFilesName) {
  TempDir dir;
  dir.Write("text.txt", kShalom);
  fs::create_directory(dir.path() / "texts");
  // An OUTPUT naming an existing folder gets Quorel.DSF inside it.
  EXPECT_EQ(RunMkdsf(dir, "text.txt texts").status, 0);
  EXPECT_EQ(ReadFile(dir.path() / "texts" / "Quorel.DSF"), kShalomBytes);
}

TEST(QuorelMkdsfCli, AnOutputEndingInASlashIsAFolderMadeWhereItIsMissing) {
  TempDir dir;
  dir.Write("text.txt", kShalom);
  // A trailing slash makes one missing folder, both for a converted text and for --demo.
  EXPECT_EQ(RunMkdsf(dir, "text.txt new/").status, 0);
  EXPECT_EQ(ReadFile(dir.path() / "new" / "Quorel.DSF"), kShalomBytes);
  EXPECT_EQ(RunMkdsf(dir, "--demo demo/").status, 0);
  EXPECT_TRUE(fs::is_regular_file(dir.path() / "demo" / "Quorel.DSF"));

  // Only the last folder level is made: with "no" missing, the run fails and creates neither "no"
  // nor "no/such".
  const ProgramOutcome orphan = RunMkdsf(dir, "text.txt no/such/");
  EXPECT_NE(orphan.status, 0);
  EXPECT_NE(orphan.err.find("Could not make the folder no/such/"), std::string::npos) << orphan.err;
  EXPECT_FALSE(fs::exists(dir.path() / "no"));
}

TEST(QuorelMkdsfCli, ExplainsInputItCannotUse) {
  TempDir dir;
  dir.Write("latin.txt", "no hebrew here 123\n");
  dir.Write("cp1255.txt", "\xF9\xEC\xE5\xED\n");
  dir.Write("already.DSF", kShalomBytes);
  struct Case {
    std::string arguments;
    std::string message;
  };
  // Each case must exit 1, and its message must appear in stderr. cp1255.txt appears twice so that
  // two separate parts of its one message are checked: the reason and the iconv hint. /dev/zero
  // never ends, so the size limit stops it.
  const Case cases[] = {
      {"latin.txt",
       "latin.txt holds no Hebrew letters; nothing written (for a text in the "
       "Michigan-Claremont transliteration, pass --mc)"},
      {"--mc latin.txt", "latin.txt holds no Michigan-Claremont letters"},
      {"cp1255.txt", "Could not convert cp1255.txt: it is not UTF-8 text: line 1 (byte 1)"},
      {"cp1255.txt", "iconv -f WINDOWS-1255 -t UTF-8"},
      {"already.DSF", "it looks like a data file already"},
      {"absent.txt", "Could not read absent.txt: No such file or directory"},
      {"/dev/zero", "/dev/zero is larger than 256 MiB"},
  };
  for (const Case& c : cases) {
    const ProgramOutcome run = RunMkdsf(dir, c.arguments);
    EXPECT_EQ(run.status, 1) << c.arguments;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << ": " << run.err;
    // No failed input may leave a data file behind.
    EXPECT_FALSE(fs::exists(dir.path() / "Quorel.DSF")) << c.arguments;
  }
  // Standard input is called so, not "-".
  const ProgramOutcome piped =
      RunMkdsf(dir, "- out.DSF", test::Stdin::File(dir.path() / "latin.txt"));
  EXPECT_EQ(piped.status, 1);
  // rfind with position 0 checks that stderr starts with this text. The message names the input
  // "standard input", not "-".
  EXPECT_EQ(piped.err.rfind("quorel-mkdsf: standard input holds no Hebrew letters; ", 0), 0u)
      << piped.err;
}

TEST(QuorelMkdsfCli, UsageErrorsExitWithTwo) {
  TempDir dir;
  // The cases are no arguments, an unknown option, three file names, and --demo with two names.
  // Each must exit 2.
  for (const std::string arguments : {"", "--bogus x", "a b c", "--demo a b"}) {
    const ProgramOutcome run = RunMkdsf(dir, arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_TRUE(run.err.starts_with("quorel-mkdsf: ")) << arguments;
    EXPECT_TRUE(run.err.ends_with(" (see quorel-mkdsf --help)\n")) << arguments << run.err;
    // A usage error takes exactly one line of stderr, prefixed with the program name and ending
    // with the pointer to --help.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << arguments << run.err;
  }
  EXPECT_EQ(RunMkdsf(dir, "--help").status, 0);
}

TEST(QuorelMkdsfCli, DemoWritesALabelledDemoTextAndSaysHowToMakeARealOne) {
  TempDir dir;
  const ProgramOutcome run = RunMkdsf(dir, "--demo");
  EXPECT_EQ(run.status, 0) << run.err;
  // The demo text is full length, so it fills the window without a warning.
  EXPECT_EQ(fs::file_size(dir.path() / "Quorel.DSF"), std::uintmax_t(TEXT_LENGTH));
  EXPECT_NE(run.out.find("DEMO text"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("not a real text"), std::string::npos);
  EXPECT_NE(run.out.find("skip 7     position 10000   \xD7\x97\xD7\x95\xD7\xA4\xD7\xA9"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("quorel-mkdsf --force TEXT.txt"), std::string::npos);
  // A second --demo finds the first one's file and exits 3, like any run without --force.
  EXPECT_EQ(RunMkdsf(dir, "--demo").status, 3) << "it replaces no file either";
}

// The real text turned into the forms letter texts are shared in, and back.
class RealTextRoundTrip : public ::testing::Test {
 protected:
  // Tests of this fixture are skipped where the real data file is not installed under
  // QUOREL_SHARED_DATA. Each test builds its input from those bytes and expects them back.
  void SetUp() override {
    const fs::path data = QUOREL_SHARED_DATA;
    if (!fs::exists(data / "Quorel.DSF")) {
      GTEST_SKIP() << "the real text is not at " << data / "Quorel.DSF";
    }
    real_ = ReadFile(data / "Quorel.DSF");
    ASSERT_EQ(real_.size(), std::size_t(TEXT_LENGTH));
  }

  static std::string Letter(char byte) {
    // The cast keeps bytes above 0x7F from reaching LetterUtf8 as negative values where char is
    // signed.
    return test::LetterUtf8(static_cast<unsigned char>(byte));
  }

  TempDir dir_;
  std::string real_;
};

TEST_F(RealTextRoundTrip, PlainUtf8LettersGiveBackTheSameBytes) {
  std::string text;
  for (const char byte : real_) {
    text += Letter(byte);
  }
  dir_.Write("plain.txt", text);
  const ProgramOutcome run = RunMkdsf(dir_, "plain.txt");
  EXPECT_EQ(run.status, 0) << run.err;
  // The input is exactly TEXT_LENGTH letters, so there is neither a short-text warning nor a
  // long-text note.
  EXPECT_EQ(run.err, "");
  // EXPECT_TRUE on == rather than EXPECT_EQ, so a mismatch does not print two strings of 304805
  // bytes.
  EXPECT_TRUE(ReadFile(dir_.path() / "Quorel.DSF") == real_);
}

TEST_F(RealTextRoundTrip, PointedVersesWithReferencesGiveBackTheSameBytes) {
  // Lines of 40 letters headed "<chapter>:<verse>", words of 5 letters, a point under every
  // other letter, a cantillation mark on some, a maqaf between some words and sof pasuq at the
  // end: all of it is dropped again.
  std::string text;
  for (std::size_t k = 0; k < real_.size(); ++k) {
    if (k % 40 == 0) {
      // The head is chapter 1 + k / 1000 and verse 1 + k / 40 % 25. For example, k = 40 gives
      // "1:2", and k = 1000 gives "2:1" because 1000 / 40 = 25 wraps to verse 1.
      text += std::to_string(1 + k / 1000) + ":" + std::to_string(1 + k / 40 % 25) + " ";
    }
    text += Letter(real_[k]);
    if (k % 2 == 0) {
      text += "\xD6\xB8";  // qamats
    }
    if (k % 7 == 0) {
      text += "\xD6\x91";  // etnahta
    }
    if (k % 40 == 39) {
      // Every fortieth letter ends its line with sof pasuq and a CRLF, so Windows line ends are
      // covered too.
      text += "\xD7\x83\r\n";  // sof pasuq
    } else if (k % 5 == 4) {
      // After every fifth letter a word ends. For example, k = 9 (divisible by 3) is followed by a
      // maqaf, and k = 4 by a blank.
      text += k % 3 == 0 ? "\xD6\xBE" : " ";  // maqaf or blank
    }
  }
  dir_.Write("pointed.txt", text);
  const ProgramOutcome run = RunMkdsf(dir_, "--strip-refs pointed.txt");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(ReadFile(dir_.path() / "Quorel.DSF") == real_);
}

TEST_F(RealTextRoundTrip, TheFiveMichiganClaremontBooksGiveBackTheSameBytes) {
  const fs::path mc = fs::path(QUOREL_SHARED_DATA) / "mc";
  std::string text;
  // The five books are joined in order into one input. If any book is absent, the whole test is
  // skipped.
  for (const char* book : {"genesis", "exodus", "leviticus", "numbers", "deuteronomy"}) {
    const fs::path file = mc / (std::string(book) + ".mc.txt");
    if (!fs::exists(file)) {
      GTEST_SKIP() << "the transliterated text is not at " << file;
    }
    text += ReadFile(file);
  }
  dir_.Write("torah.mc.txt", text);
  const ProgramOutcome run = RunMkdsf(dir_, "--mc torah.mc.txt");
  EXPECT_EQ(run.status, 0) << run.err;
  // The joined books give exactly the full 304805 letters and an index of 5847 verses.
  EXPECT_EQ(run.out,
            "Wrote 304805 letters to Quorel.DSF\n"
            "Wrote the verse index of 5847 verses to Quorel.verses\n");
  EXPECT_TRUE(ReadFile(dir_.path() / "Quorel.DSF") == real_);

  // Stripping the references instead must give the same bytes, and --force is needed because the
  // previous run's file exists.
  const ProgramOutcome stripped = RunMkdsf(dir_, "--mc --strip-refs --force torah.mc.txt");
  EXPECT_EQ(stripped.status, 0) << stripped.err;
  EXPECT_TRUE(ReadFile(dir_.path() / "Quorel.DSF") == real_);
}

}  // namespace
}  // namespace quorel
