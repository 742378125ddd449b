// SPDX-License-Identifier: GPL-3.0-or-later
// quorel-mkdsf --osis: the letters and verses of OSIS books, from small files the test writes
// with every element the importer meets, and from Debian's Leningrad Codex where it is installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "program_runner.h"
#include "run_mkdsf.h"
#include "temp_dir.h"

namespace quorel {
namespace {

using test::ProgramOutcome;
using test::ReadFile;
using test::RunMkdsf;
using test::TempDir;
namespace fs = std::filesystem;

// Genesis: verse 1 has a pointed and accented word with a morpheme divider, a maqaf, a word
// split over two lines, sof pasuq and a paragraph mark פ; verse 2 has a ketiv אהל/ה whose note
// gives the qere אָֽהֳל/וֹ, and a lone samekh paragraph mark.
constexpr char kGenesis[] = R"(<?xml version="1.0" encoding="utf-8"?>
<osis xmlns="http://www.bibletechnologies.net/2003/OSIS/namespace">
  <osisText osisIDWork="OSHB"><div type="book" osisID="Gen"><chapter osisID="Gen.1">
    <verse osisID="Gen.1.1">
      <w lemma="b/7225" morph="HR/Ncfsa">בְּ/רֵאשִׁ֖ית</w>
      <w lemma="3605">כָּל</w><seg type="x-maqqef">־</seg><w lemma="1">אֱלֹ
הִ֑ים</w><seg type="x-sof-pasuq">׃</seg>
    </verse>
    <seg type="x-pe">פ</seg>
    <verse osisID="Gen.1.2">
      <w>אהל/ה</w><note type="variant"><catchWord>אהל/ה</catchWord><rdg type="x-qere"><w>אָֽהֳל/וֹ֙</w></rdg></note>
      <w>גד</w><note>a remark, no letters: שלום</note><seg type="x-samekh">ס</seg>
    </verse>
  </chapter></div></osisText>
</osis>
)";

constexpr char kExodus[] = R"(<?xml version="1.0" encoding="utf-8"?>
<osis xmlns="http://www.bibletechnologies.net/2003/OSIS/namespace">
  <osisText><div type="book" osisID="Exod"><chapter osisID="Exod.1">
    <verse osisID="Exod.1.1"><w>ו/אלה</w> <w>שמות</w></verse>
  </chapter></div></osisText>
</osis>
)";

// The data-file bytes of Hebrew letters written in UTF-8.
std::string Bytes(const std::string& utf8) {
  return test::DataFileBytes(Utf8ToUtf16(utf8));
}

class MkdsfOsis : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(dir_.path() / "books");
    dir_.Write("books/Gen.xml", kGenesis);
    dir_.Write("books/Exod.xml", kExodus);
  }
  TempDir dir_;
};

TEST_F(MkdsfOsis, WritesTheKetivAndTheVersesOfTheBooksInTheCanonsOrder) {
  const ProgramOutcome run = RunMkdsf(dir_, "--osis books out.DSF");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile(dir_.path() / "out.DSF"), Bytes("בראשיתכלאלהיםאהלהגדואלהשמות"));
  EXPECT_EQ(ReadFile(dir_.path() / "out.verses"),
            "#quorel-verse-index letters=27 verses=3\n"
            "Genesis 1 1 1\nGenesis 1 2 14\nExodus 1 1 20\n");
  EXPECT_NE(run.out.find("Genesis        19 letters, 2 verses\n"
                         "Exodus         8 letters, 1 verse\n"
                         "Wrote 27 letters to out.DSF\n"
                         "Wrote the verse index of 3 verses to out.verses\n"),
            std::string::npos)
      << run.out;
}

TEST_F(MkdsfOsis, QereReplacesTheKetivItsNoteGives) {
  const ProgramOutcome run = RunMkdsf(dir_, "--osis --qere books/Gen.xml out.DSF");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile(dir_.path() / "out.DSF"), Bytes("בראשיתכלאלהיםאהלוגד"));
}

TEST_F(MkdsfOsis, BooksTakesARunOrAListAndRefusesWhatIsNoBook) {
  ASSERT_EQ(RunMkdsf(dir_, "--osis --books Exodus books out.DSF").status, 0);
  EXPECT_EQ(ReadFile(dir_.path() / "out.verses"),
            "#quorel-verse-index letters=8 verses=1\nExodus 1 1 1\n");
  ASSERT_EQ(RunMkdsf(dir_, "--osis --force --books Genesis-Exodus books out.DSF").status, 0);
  EXPECT_EQ(ReadFile(dir_.path() / "out.DSF").size(), 27u);

  const ProgramOutcome refused = RunMkdsf(dir_, "--osis --books Genesis-Matthew books other.DSF");
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("\"Genesis-Matthew\" names no book; the books are Genesis, Exodus"),
            std::string::npos)
      << refused.err;
  dir_.Write("bad.xml", "<osis><verse osisID=\"Gen.1.1\"><w>א</w></osis>");
  const ProgramOutcome bad = RunMkdsf(dir_, "--osis bad.xml other.DSF");
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("bad.xml: it is not well-formed XML (line 1"), std::string::npos)
      << bad.err;
  EXPECT_FALSE(fs::exists(dir_.path() / "other.DSF"));
}

// An empty list used to mean every book, and a book asked for but not in the input was left out
// without a word (Genesis-Exodus with no Genesis wrote Exodus and exited 0).
TEST_F(MkdsfOsis, BooksRefusesAnEmptyListAndNamesTheBooksItCannotFind) {
  const ProgramOutcome empty = test::Run(
      test::Call(QUOREL_MKDSF_PROGRAM, {"--osis", "--books", "", "books", "out.DSF"}, dir_.path()));
  EXPECT_EQ(empty.status, 2);
  EXPECT_NE(empty.err.find("--books: a list of books is needed (Genesis-Deuteronomy, Ruth,Esther), "
                           "not an empty one"),
            std::string::npos)
      << empty.err;

  fs::rename(dir_.path() / "books/Gen.xml", dir_.path() / "books/Genesis.xml");
  const ProgramOutcome missing = RunMkdsf(dir_, "--osis --books Genesis-Exodus books out.DSF");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("--books asks for Genesis, and the OSIS input holds no letters of it; "
                             "nothing written"),
            std::string::npos)
      << missing.err;
  EXPECT_FALSE(fs::exists(dir_.path() / "out.DSF"));
}

// A book given twice, as a folder and a copy of one of its files, used to give every verse of it
// twice in the index, so that a range of it spanned the books between. (The same file twice is
// refused before it is read, as an input the output might be.)
TEST_F(MkdsfOsis, ABookGivenTwiceIsRefused) {
  fs::create_directory(dir_.path() / "copy");
  fs::copy_file(dir_.path() / "books/Gen.xml", dir_.path() / "copy/Gen.xml");
  const ProgramOutcome twice = RunMkdsf(dir_, "--osis books copy/Gen.xml out.DSF");
  EXPECT_EQ(twice.status, 1);
  EXPECT_NE(twice.err.find("copy/Gen.xml line 4: the verse Genesis 1:1 was given before, in "
                           "books/Gen.xml line 4; nothing written"),
            std::string::npos)
      << twice.err;
  EXPECT_FALSE(fs::exists(dir_.path() / "out.DSF"));
}

// No OSIS input is written over, with --force too: not the first INPUT only, but every one, every
// book file read from an INPUT folder, and any of them by another name (a hard link).
TEST_F(MkdsfOsis, NoInputIsReplacedByTheDataFile) {
  fs::create_hard_link(dir_.path() / "books/Gen.xml", dir_.path() / "genesis.xml");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"--osis --force books/Gen.xml books/Exod.xml books/Exod.xml",
       "books/Exod.xml and books/Exod.xml"},
      {"--osis --force books books/Exod.xml", "books/Exod.xml and books/Exod.xml"},
      {"--osis --force books/Exod.xml books genesis.xml", "books/Gen.xml and genesis.xml"},
      {"--osis --force books/Exod.xml genesis.xml books", "genesis.xml and books/Quorel.DSF"},
  };
  fs::create_hard_link(dir_.path() / "books/Gen.xml", dir_.path() / "books/Quorel.DSF");
  for (const auto& [arguments, files] : cases) {
    SCOPED_TRACE(arguments);
    const ProgramOutcome run = RunMkdsf(dir_, arguments);
    EXPECT_EQ(run.status, 3);  // the output not written
    EXPECT_EQ(run.err, "quorel-mkdsf: " + files +
                           " are the same file; nothing written (write the data file elsewhere)\n");
  }
  EXPECT_EQ(ReadFile(dir_.path() / "books/Gen.xml"), kGenesis);
  EXPECT_EQ(ReadFile(dir_.path() / "books/Exod.xml"), kExodus);
}

// Debian's bibledit-data: the Westminster Leningrad Codex, one OSIS file a book.
TEST(MkdsfOsisLeningrad, TheTanakhIsWrittenWithANoteAboutTheWindow) {
  const fs::path morphhb = "/usr/share/bibledit/sources/morphhb";
  if (!fs::exists(morphhb / "Gen.xml")) {
    GTEST_SKIP() << "bibledit-data is not installed (no " << morphhb << ")";
  }
  TempDir dir;
  fs::create_directory(dir.path() / "out");
  const ProgramOutcome run = RunMkdsf(dir, "--osis " + morphhb.string() + " out");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("the window reads only a text of at most 304805 letters"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.out.find("Genesis        78069 letters, 1533 verses\n"), std::string::npos);
  EXPECT_NE(run.out.find("2Chronicles    54920 letters, 822 verses\n"), std::string::npos);
  EXPECT_GT(fs::file_size(dir.path() / "out" / "Quorel.DSF"), 1'000'000u);
  EXPECT_EQ(ReadFile(dir.path() / "out" / "Quorel.verses")
                .rfind("#quorel-verse-index letters=1197042 verses=23213\n"
                       "Genesis 1 1 1\nGenesis 1 2 29\n",
                       0),
            0u);
}

// The letters of one verse, from the data file and the verse index beside it.
std::string VerseLetters(const fs::path& data_file, const std::string& verse,
                         const std::string& next_verse) {
  const std::string index = ReadFile(fs::path(data_file).replace_extension(".verses"));
  const auto position_of = [&index](const std::string& line) {
    const std::size_t at = index.find("\n" + line + " ");
    return at == std::string::npos ? 0 : std::stoul(index.substr(at + line.size() + 2));
  };
  const std::size_t first = position_of(verse);
  const std::size_t next = position_of(next_verse);
  if (first == 0 || next <= first) {
    return "";
  }
  return ReadFile(data_file).substr(first - 1, next - first);
}

// The qere of a ketiv of two words (Judges 16:25) and a qere without a ketiv (2 Kings 19:31), as
// the codex marks them.
TEST(MkdsfOsisLeningrad, TheQereOfSeveralWordsOrOfNoneIsReadAsTheNoteSays) {
  const fs::path morphhb = "/usr/share/bibledit/sources/morphhb";
  if (!fs::exists(morphhb / "Judg.xml") || !fs::exists(morphhb / "2Kgs.xml")) {
    GTEST_SKIP() << "bibledit-data is not installed (no " << morphhb << ")";
  }
  TempDir dir;
  const ProgramOutcome run =
      RunMkdsf(dir, "--osis --qere --books Judges,2Kings " + morphhb.string() + " qere.DSF");
  ASSERT_EQ(run.status, 0) << run.err;
  const fs::path data_file = dir.path() / "qere.DSF";
  EXPECT_EQ(VerseLetters(data_file, "Judges 16 25", "Judges 16 26"),
            Bytes("ויהיכטובלבםויאמרוקראולשמשוןוישחקלנוויקראולשמשוןמביתהאסוריםויצחקלפניהםויעמ"
                  "ידואותוביןהעמודים"));
  EXPECT_EQ(VerseLetters(data_file, "2Kings 19 31", "2Kings 19 32"),
            Bytes("כימירושלםתצאשאריתופליטהמהרציוןקנאתיהוהצבאותתעשהזאת"));
  EXPECT_NE(run.out.find("Judges         38944 letters, 618 verses\n"
                         "2Kings         47840 letters, 719 verses\n"),
            std::string::npos)
      << run.out;
}

}  // namespace
}  // namespace quorel
