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

}  // namespace
}  // namespace quorel
