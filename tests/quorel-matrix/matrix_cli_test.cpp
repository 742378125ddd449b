// SPDX-License-Identifier: GPL-3.0-or-later
// End-to-end checks of quorel-matrix: the plain-text matrix, the pictures, and what it refuses
// and says, with data files made by the test.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "device_nodes.h"
#include "program_runner.h"
#include "temp_dir.h"

namespace quorel {
namespace {

using test::ProgramOutcome;
using test::ReadFile;
using test::TempDir;

// 300 letters: bet everywhere, and חופש (U+05D7 U+05D5 U+05E4 U+05E9) at skip 7 from 100.
std::u16string Text() {
  // Positions are counted from 1, so index i of this string is position i + 1.
  std::u16string text(300, u'\u05D1');
  const std::u16string word = u"\u05D7\u05D5\u05E4\u05E9";
  for (std::size_t j = 0; j < word.size(); ++j) {
    // Index 99 is position 100, so the find's letters stand at positions 100, 107, 114 and 121.
    text[99 + 7 * j] = word[j];
  }
  return text;
}

// The same four letters in UTF-8, the form in which the programs take WORD on the command line.
const std::string kWord = "\xD7\x97\xD7\x95\xD7\xA4\xD7\xA9";

class QuorelMatrixCli : public ::testing::Test {
 protected:
  // Each test starts from a fresh folder holding Quorel.DSF, the name quorel-matrix reads when no
  // --data is given.
  void SetUp() override { dir_.Write("Quorel.DSF", test::DataFileBytes(Text())); }

  ProgramOutcome Matrix(const std::string& arguments) { return test::Run(Call(arguments)); }

  // Kept apart from Matrix so that a test can change the invocation, such as its standard output,
  // before running it.
  test::Invocation Call(const std::string& arguments) const {
    return test::Call(QUOREL_MATRIX_PROGRAM, test::Words(arguments), dir_.path());
  }

  TempDir dir_;
};

TEST_F(QuorelMatrixCli, WritesTheMatrixAsTextWithTheFindInBrackets) {
  // With --rows 2 the four rows of the find get two rows above and two below: rows 1 to 8. Row 1
  // starts at 100 - 3 - 2 * 7 = 83, so row 3 starts at 97 and holds position 100 in column 4.
  const ProgramOutcome run = Matrix("--rows 2 7 100 " + kWord);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // Each letter is drawn between two blanks; a letter of the find has brackets in place of those
  // blanks.
  const std::string bet = " \xD7\x91 ";
  const std::string row_of_bets = bet + bet + bet + bet + bet + bet + bet;
  const std::string expected =
      kWord +
      ", skip 7, position 100\n"
      "rows of 7 letters, rows 1 to 8, columns 1 to 7 of 7; row 1 starts at position 83\n\n"
      "1  " +
      row_of_bets + "\n" + "2  " + row_of_bets + "\n" + "3  " + bet + bet + bet + "[\xD7\x97]" +
      bet + bet + bet + "\n" + "4  " + bet + bet + bet + "[\xD7\x95]" + bet + bet + bet + "\n" +
      "5  " + bet + bet + bet + "[\xD7\xA4]" + bet + bet + bet + "\n" + "6  " + bet + bet + bet +
      "[\xD7\xA9]" + bet + bet + bet + "\n" + "7  " + row_of_bets + "\n" + "8  " + row_of_bets +
      "\n" + "\n[ ] " + kWord + ", skip 7, position 100\n";
  // Trailing blanks of a row are left out.
  std::string trimmed;
  // The string must end in a newline: otherwise find returns npos, and start = npos + 1 wraps to 0
  // and the loop never ends.
  for (std::size_t start = 0; start < expected.size();) {
    std::size_t end = expected.find('\n', start);
    std::string line = expected.substr(start, end - start);
    while (!line.empty() && line.back() == ' ')
      line.pop_back();
    trimmed += line + "\n";
    start = end + 1;
  }
  EXPECT_EQ(run.out, trimmed);
}

// "( )" opens the legend line of an --also word, as "[ ]" opens the find's, and the bets in the
// matrix are drawn in parentheses.
TEST_F(QuorelMatrixCli, OtherWordsAreCountedAgainstChance) {
  // Two bets: the text is all bets but for the find, so they are found at nearly every skip.
  const ProgramOutcome run = Matrix("--rows 1 --also \xD7\x91\xD7\x91 7 100 " + kWord);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("( ) \xD7\x91\xD7\x91: "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(" expected by chance\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("(\xD7\x91)"), std::string::npos) << run.out;
}

// As many other words as a matrix has marks: 31, each with its line in the legend; a 32nd is
// refused.
TEST_F(QuorelMatrixCli, TakesThirtyOneOtherWordsEachInTheLegend) {
  // ב ח ו ש: none has a final form, so each word is written in the legend as typed.
  const std::vector<std::string> letters = {"\xD7\x91", "\xD7\x97", "\xD7\x95", "\xD7\xA9"};
  std::vector<std::string> words;
  // Words 0 to 15 are two letters, letters[k % 4] then letters[k / 4 % 4]; words 16 to 31 add
  // letters[1] as a third. For example, k = 5 gives letters[1] twice. No two of the 32 are alike.
  for (std::size_t k = 0; words.size() < 32; ++k) {
    words.push_back(letters[k % 4] + letters[k / 4 % 4] + (k >= 16 ? letters[k / 16 % 4] : ""));
  }
  std::string also;
  for (std::size_t k = 0; k < 31; ++k) {
    also += " --also " + words[k];
  }
  const ProgramOutcome run = Matrix("--rows 1" + also + " 7 100 " + kWord);
  ASSERT_EQ(run.status, 0) << run.err;
  // The legend begins after the blank line that closes the matrix rows, at the find's "[ ] " line.
  const std::string legend = run.out.substr(run.out.find("\n\n[ ] "));
  for (std::size_t k = 0; k < 31; ++k) {
    // Matching from ") " on leaves out the mark itself, so the test does not depend on which mark
    // each word gets.
    EXPECT_NE(legend.find(") " + words[k] + ": "), std::string::npos) << k << ": " << legend;
  }
  // Here a 32nd --also word is added, which is one more than the marks allow; the usage error
  // comes with status 2 and nothing written to stdout.
  const ProgramOutcome refused =
      Matrix("--rows 1" + also + " --also " + words[31] + " 7 100 " + kWord);
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err, "quorel-matrix: at most 31 words can be given with --also\n");
  EXPECT_EQ(refused.out, "");
}

TEST_F(QuorelMatrixCli, WritesPicturesInTheFormatAskedForOrNamed) {
  // A format flag decides the format whatever the file is named. Without a flag the extension
  // decides, in either case, as d.SVG shows, and a .txt file gets the plain-text matrix, which
  // begins with the word.
  const struct {
    std::string arguments;
    std::string file;
    std::string starts;
  } cases[] = {
      {"--png", "a.out", "\x89PNG\r\n"}, {"", "b.png", "\x89PNG\r\n"},
      {"--svg", "c.out", "<?xml"},       {"", "d.SVG", "<?xml"},
      {"--pdf", "e.out", "%PDF-"},       {"", "f.txt", kWord},
  };
  for (const auto& c : cases) {
    // OUTPUT is the last argument, written inside the test's folder.
    const ProgramOutcome run = Matrix(c.arguments + " 7 100 " + kWord + " " + c.file);
    ASSERT_EQ(run.status, 0) << c.file << ": " << run.err;
    EXPECT_EQ(run.err, "") << c.file;
    EXPECT_EQ(ReadFile(dir_.path() / c.file).substr(0, c.starts.size()), c.starts) << c.file;
  }
  const std::string svg = ReadFile(dir_.path() / "c.out");
  EXPECT_NE(svg.find(">\xD7\x97</text>"), std::string::npos);  // the find's letters as text
  EXPECT_NE(svg.find(">\xD7\xA9</text>"), std::string::npos);
}

TEST_F(QuorelMatrixCli, DrawsWithoutADisplay) {
  // env removes both display variables and asks for the xcb platform. If the program needed a
  // display to draw the PNG, it would fail here.
  const ProgramOutcome run =
      test::Run(test::Call("/usr/bin/env",
                           {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM=xcb",
                            QUOREL_MATRIX_PROGRAM, "--png", "7", "100", kWord, "x.png"},
                           dir_.path()));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile(dir_.path() / "x.png").substr(0, 4), "\x89PNG");
}

// Status 1 means the find given is not in the text.
TEST_F(QuorelMatrixCli, RefusesAFindThatIsNotInTheText) {
  const struct {
    std::string arguments;
    std::string says;
  } cases[] = {
      {"7 101 " + kWord, "quorel-matrix: \"" + kWord +
                             "\" is not spelled out at skip 7 from position 101: the letters "
                             "there are \"\xD7\x91\xD7\x91\xD7\x91\xD7\x91\"\n"},
      {"-- -7 100 " + kWord, "quorel-matrix: \"" + kWord +
                                 "\" is not spelled out at skip -7 from position 100: the "
                                 "letters there are \"\xD7\x97\xD7\x91\xD7\x91\xD7\x91\"\n"},
      {"100 250 " + kWord, "quorel-matrix: \"" + kWord +
                               "\" at skip 100 from position 250 would need position 350, "
                               "outside the text's 300 letters\n"},
  };
  for (const auto& c : cases) {
    const ProgramOutcome run = Matrix(c.arguments);
    EXPECT_EQ(run.status, 1) << c.arguments;
    EXPECT_EQ(run.err, c.says);
    EXPECT_EQ(run.out, "");
  }
}

// A number written otherwise than in whole decimal digits is named as such, not as a value out of
// range.
TEST_F(QuorelMatrixCli, NumbersNotWrittenAsWholeNumbersAreNamedAsSuch) {
  // Each message is checked as a prefix, since the upper bounds of --rows and --width are not
  // fixed here.
  const std::pair<std::string, std::string> cases[] = {
      {"1 1e0 " + kWord, "POSITION: a whole number from 1 to 2147483647 is needed, not 1e0"},
      {"1e0 100 " + kWord,
       "SKIP: a whole number from -2147483647 to 2147483647 is needed, not 1e0"},
      {"--rows 0x10 7 100 " + kWord, "--rows: a whole number from 0 to "},
      {"--width 7.0 7 100 " + kWord, "--width: a whole number from 2 to "},
  };
  for (const auto& [arguments, says] : cases) {
    const ProgramOutcome run = Matrix(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_EQ(run.err.rfind("quorel-matrix: " + says, 0), 0u) << arguments << ": " << run.err;
  }
}

TEST_F(QuorelMatrixCli, UsageErrorsSayWhatWasWrongInOneLine) {
  // Every case is a usage error: a missing argument, a zero or non-number, a bad width, split or
  // format combination, an --also word that is not Hebrew, or an unknown OUTPUT extension or
  // option.
  const std::vector<std::string> cases = {
      "",
      "7 100",
      "0 100 " + kWord,
      "7 0 " + kWord,
      "7 x " + kWord,
      "--width 1 7 100 " + kWord,
      "--width 5 --split 2 7 100 " + kWord,
      "--split 7 7 100 " + kWord,
      "--svg --png 7 100 " + kWord,
      "--rows -1 7 100 " + kWord,
      "--also x 7 100 " + kWord,
      "7 100 abc",
      "7 100 " + kWord + " out.gif",
      "--bogus 7 100 " + kWord,
  };
  for (const std::string& arguments : cases) {
    const ProgramOutcome run = Matrix(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_EQ(run.err.rfind("quorel-matrix: ", 0), 0u) << arguments << ": " << run.err;
    // The first newline must be the last character, so the message is exactly one line. An empty
    // err would pass here, because size() - 1 wraps to npos, but the prefix check above fails it.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << arguments << ": " << run.err;
    EXPECT_EQ(run.out, "") << arguments;
  }
}

// Status 3 means the matrix was made but could not be written, whether the output is a full
// device, a closed stdout or a folder that does not exist.
TEST_F(QuorelMatrixCli, WriteFailuresAreReportedNeverSuccess) {
  const struct {
    std::string arguments;
    test::Stdout out;
    std::string says;
  } cases[] = {
      {"7 100 " + kWord, test::Stdout::kDevFull,
       "quorel-matrix: cannot write to standard output: "},
      {"--svg 7 100 " + kWord, test::Stdout::kDevFull,
       "quorel-matrix: cannot write to standard output: "},
      // A closed stdout lends no picture library its number: the write fails as it should.
      {"7 100 " + kWord, test::Stdout::kClosed,
       "quorel-matrix: cannot write to standard output: it is closed\n"},
      {"--svg 7 100 " + kWord, test::Stdout::kClosed,
       "quorel-matrix: cannot write to standard output: it is closed\n"},
      {"7 100 " + kWord + " no/such/folder/m.png", test::Stdout::kCapture,
       "quorel-matrix: Could not create a file in the folder of "},
      {"7 100 " + kWord + " no/such/folder/m.txt", test::Stdout::kCapture,
       "quorel-matrix: Could not create a file in the folder of "},
  };
  for (const auto& c : cases) {
    test::Invocation call = Call(c.arguments);
    call.out = c.out;
    const ProgramOutcome run = test::Run(call);
    EXPECT_EQ(run.status, 3) << c.arguments;  // the output not written
    EXPECT_EQ(run.err.rfind(c.says, 0), 0u) << c.arguments << ": " << run.err;
  }
}

// A device or a named pipe given as OUTPUT is written into, never replaced by a file; a link is
// never followed; what cannot take the picture is refused. Devices of the test's own making.
TEST_F(QuorelMatrixCli, WritesIntoDevicesAndPipesAndReplacesNoneOfThem) {
  const std::filesystem::path& dir = dir_.path();
  // If the first device cannot be made, && skips the second, and root stays false.
  const bool root =
      test::MakeDiscardingDevice(dir / "discard") && test::MakeFullDevice(dir / "full");
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  // target.svg holds "old" and link.svg points to it. The last check shows that no run wrote
  // through the link.
  dir_.Write("target.svg", "old");
  std::filesystem::create_symlink("target.svg", dir / "link.svg");
  std::filesystem::create_directory(dir / "folder.svg");
  const struct {
    std::string output;
    bool needs_root;
    int status;
    std::string says;
  } cases[] = {
      {"discard", true, 0, ""},
      {"full", true, 3, "quorel-matrix: Could not write full: No space left on device\n"},
      {"pipe", false, 0, ""},
      {"link.svg", false, 3,
       "quorel-matrix: link.svg is a symbolic link; nothing written (name the file it points to, "
       "or remove the link)\n"},
      {"folder.svg", false, 3,
       "quorel-matrix: folder.svg is a folder; nothing written (an output is a regular file, a "
       "character device or a named pipe)\n"},
  };
  for (const auto& c : cases) {
    // Each output is tried with a picture and with the plain-text matrix.
    for (const std::string format : {"--svg", "--text"}) {
      SCOPED_TRACE(c.output + " " + format);
      if (c.needs_root && !root) {
        continue;  // only root may make device nodes
      }
      std::optional<std::future<std::string>> reader;
      // The reader is started before the program runs, since opening a named pipe for writing
      // blocks until some process opens it for reading.
      if (c.output == "pipe") {
        reader = test::ReadPipeAsync(dir / "pipe");
      }
      const ProgramOutcome run = Matrix(format + " 7 100 " + kWord + " " + c.output);
      EXPECT_EQ(run.status, c.status) << run.err;
      EXPECT_EQ(run.err, c.says);
      if (reader) {
        // get waits until the reader has read all that the program wrote into the pipe.
        const std::string got = reader->get();
        EXPECT_NE(got.find(format == "--svg" ? "<svg" : ", skip 7, position 100"),
                  std::string::npos);
      }
    }
  }
  // After every run each node is still of its own kind, so none was replaced by a regular file.
  EXPECT_TRUE(!root || std::filesystem::is_character_file(dir / "discard"));
  EXPECT_TRUE(!root || std::filesystem::is_character_file(dir / "full"));
  EXPECT_TRUE(std::filesystem::is_fifo(dir / "pipe"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.svg"));
  EXPECT_EQ(ReadFile(dir / "target.svg"), "old");
}

TEST_F(QuorelMatrixCli, SaysWhenTheDataFileCannotBeLoaded) {
  // Removing the default data file makes loading fail, which is a usage error with status 2 naming
  // the file.
  std::filesystem::remove(dir_.path() / "Quorel.DSF");
  const ProgramOutcome run = Matrix("7 100 " + kWord);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("Quorel.DSF"), std::string::npos) << run.err;
}

TEST_F(QuorelMatrixCli, HelpAndVersion) {
  const ProgramOutcome help = Matrix("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--split"), std::string::npos);
  const ProgramOutcome version = Matrix("--version");
  EXPECT_EQ(version.status, 0);
  // --version prints the program's name and a blank before anything else.
  EXPECT_EQ(version.out.rfind("quorel-matrix ", 0), 0u);
}

}  // namespace
}  // namespace quorel

namespace quorel {
namespace {

// חו, פש and גגגג in UTF-8.
const std::string kChetVav = "\xD7\x97\xD7\x95";
const std::string kPeShin = "\xD7\xA4\xD7\xA9";
const std::string kGimels = "\xD7\x92\xD7\x92\xD7\x92\xD7\x92";

TEST_F(QuorelMatrixCli, ClusterShowsTheBoxOfTheFindAndItsCompanions) {
  // פש stands inside the find, at its own start and skip 7 from 114: rows of 7, 4 rows x 1 column.
  const ProgramOutcome run = Matrix("--cluster --also " + kPeShin + " 7 100 " + kWord);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("rows of 7 letters, rows 1 to 4, columns 2 to 2 of 7"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find(kPeShin + ": 1 in the matrix"), std::string::npos) << run.out;
  // חו's only find is the find's own start and skip: no companion, no cluster.
  const ProgramOutcome none = Matrix("--cluster --also " + kChetVav + " 7 100 " + kWord);
  // A cluster that cannot be formed gives status 1, as a find missing from the text does.
  // --cluster with no --also word is a usage error, status 2.
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.err.find("no cluster"), std::string::npos) << none.err;
  EXPECT_EQ(Matrix("--cluster 7 100 " + kWord).status, 2);
}

TEST_F(QuorelMatrixCli, DictionaryListsTheListsWordsInTheMatrix) {
  // Gimel stands nowhere in Text(), so kGimels can have no find and must not be listed.
  dir_.Write("words.txt", kWord + " " + kGimels + "\n" + kChetVav + "\n");
  const ProgramOutcome run = Matrix("--rows 2 --dictionary words.txt 7 100 " + kWord);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Words of the list in the matrix, longest first: 1 word, 1 find;"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("    " + kWord + ": 1 in the matrix"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find(kGimels), std::string::npos);
  // The picture keeps what the list comes to, not only the words it marks.
  ASSERT_EQ(Matrix("--rows 2 --dictionary words.txt 7 100 " + kWord + " list.svg").status, 0);
  std::string drawn;
  const std::string svg = ReadFile(dir_.path() / "list.svg");
  // Each pass reads the content of one text element and adds it with a blank after it. This lets
  // the check below find a sentence that the picture drew in several text elements.
  for (std::size_t at = svg.find("<text"); at != std::string::npos; at = svg.find("<text", at)) {
    const std::size_t start = svg.find('>', at) + 1;
    at = svg.find("</text>", start);
    drawn += svg.substr(start, at - start) + " ";
  }
  EXPECT_NE(drawn.find("Words of the list in the matrix, longest first: 1 word, 1 find; chance "
                       "alone would give about"),
            std::string::npos)
      << drawn;
  // A word list that cannot be opened is a usage error naming the file.
  const ProgramOutcome missing = Matrix("--dictionary nothing.txt 7 100 " + kWord);
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("nothing.txt"), std::string::npos) << missing.err;
  // A list in another encoding gave no words without a word said: it is named by line and byte.
  dir_.Write("cp1255.txt", kWord + "\n\xF9\xEC\xE5\xED\n");
  const ProgramOutcome encoded = Matrix("--dictionary cp1255.txt 7 100 " + kWord);
  EXPECT_EQ(encoded.status, 2);
  // kWord is 8 bytes and its newline a 9th, so the second line starts at byte 8 + 2 = 10, counting
  // from 1.
  EXPECT_EQ(encoded.err.rfind("quorel-matrix: could not read the word list cp1255.txt: it is not "
                              "UTF-8 text: line 2 (byte " +
                                  std::to_string(kWord.size() + 2) + ")",
                              0),
            0u)
      << encoded.err;
}

}  // namespace
}  // namespace quorel
