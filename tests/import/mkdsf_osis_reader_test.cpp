// SPDX-License-Identifier: GPL-3.0-or-later
// The OSIS reader on small books written as the Leningrad Codex of the Open Scriptures Hebrew
// Bible marks them: every shape of a qere note, read with and without the qere, and verse ids
// that name no verse or a verse given before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/osis_input.h"
#include "temp_dir.h"

namespace quorel::mkdsf {
namespace {

using test::TempDir;

// A book of Ruth whose first verse holds `words`; a second verse follows it.
std::string Ruth(const std::string& words) {
  return R"(<?xml version="1.0" encoding="utf-8"?>
<osis xmlns="http://www.bibletechnologies.net/2003/OSIS/namespace">
  <osisText><div type="book" osisID="Ruth"><chapter osisID="Ruth.1">
    <verse osisID="Ruth.1.1">
      )" +
         words +
         R"(<seg type="x-sof-pasuq">׃</seg>
    </verse>
    <verse osisID="Ruth.1.2"><w>תו</w></verse>
  </chapter></div></osisText>
</osis>
)";
}

// Expected letters go through the same two steps as text the reader gives back: UTF-8 to UTF-16,
// then to data-file bytes.
std::string Bytes(const std::string& utf8) {
  return test::DataFileBytes(Utf8ToUtf16(utf8));
}

// `files` must not be empty, since `paths.front()` is taken; each name is joined to the temporary
// folder, and `books`, empty by default, lists the books asked for.
Expected<OsisText> Read(const TempDir& dir, const std::vector<std::string>& files, bool qere,
                        std::vector<std::string> books = {}) {
  std::vector<std::string> paths;
  for (const std::string& file : files) {
    paths.push_back((dir.path() / file).string());
  }
  return ReadOsisInputs(paths, paths.front(), OsisOptions{qere, std::move(books)});
}

// One way a qere note can stand, with the letters Ruth 1:1 must give when read without and with
// the qere.
struct QereShape {
  const char* name;
  const char* words;  // Ruth 1:1, marked as the codex marks the verse named
  const char* ketiv;  // its letters as written
  const char* qere;   // and as read
};

// For "one word for two" both readings hold the same letters and only the word split differs; with
// no ketiv the reading's letters appear only with the qere, and with no qere the catch word's
// letters are dropped from the qere reading.
const QereShape kQereShapes[] = {
    {"one word for one (Genesis 24:33)",
     R"(<w>אהל/ה</w><note type="variant"><catchWord>אהל/ה</catchWord><rdg type="x-qere"><w>אָֽהֳל/וֹ֙</w></rdg></note>
      <w>גד</w>)",
     "אהלהגד", "אהלוגד"},
    {"two words, blank between in the catch word (Judges 16:25)",
     R"(<w>וַֽ/יְהִי֙</w>
      <w>כי</w>
      <w>טוב</w><note type="variant"><catchWord>כי טוב</catchWord><rdg type="x-qere"><w>כְּ/ט֣וֹב</w></rdg></note>
      <w>לִבָּ֔/ם</w>)",
     "ויהיכיטובלבם", "ויהיכטובלבם"},
    {"two words, maqaf between in the catch word (Lamentations 1:6)",
     R"(<w>וַ/יֵּצֵ֥א</w>
      <w>מן</w><seg type="x-maqqef">־</seg><w>בת</w><note type="variant"><catchWord>מן־בת</catchWord><rdg type="x-qere"><w>מִ/בַּת</w></rdg></note><seg type="x-maqqef">־</seg><w>צִיּ֖וֹן</w>)",
     "ויצאמןבתציון", "ויצאמבתציון"},
    {"two words, written as one in the catch word (2 Kings 6:25)",
     R"(<w>הַ/קַּ֥ב</w>
      <w>חרי</w><w>יונים</w><note type="variant"><catchWord>חרייונים</catchWord><rdg type="x-qere"><w>דִּבְיוֹנִ֖ים</w></rdg></note>)",
     "הקבחרייונים", "הקבדביונים"},
    {"two words for two (2 Samuel 21:12)",
     R"(<w>שם</w>
      <w>ה/פלשתים</w><note type="variant"><catchWord>שם ה/פלשתים</catchWord><rdg type="x-qere"><w>שָׁ֨מָּ/ה֙</w> <w>פְּלִשְׁתִּ֔ים</w></rdg></note>)",
     "שםהפלשתים", "שמהפלשתים"},
    {"one word for two (1 Chronicles 9:4)",
     R"(<w>בֶן</w><seg type="x-maqqef">־</seg><w>בני/מן</w><note type="variant"><catchWord>בני/מן</catchWord><rdg type="x-qere"><w>בָּנִ֔י</w> <w>מִן</w></rdg></note><seg type="x-maqqef">־</seg><w>בְּנֵי</w>)",
     "בןבנימןבני", "בןבנימןבני"},
    {"a ketiv with no qere (2 Kings 5:18)",
     R"(<w>יִסְלַח</w><seg type="x-maqqef">־</seg><w>נא</w><note type="variant"><catchWord>נא</catchWord><rdg type="x-qere"/></note>
      <w>יְהוָ֥ה</w>)",
     "יסלחנאיהוה", "יסלחיהוה"},
    {"a qere with no ketiv (2 Kings 19:31)",
     R"(<w>קִנְאַ֛ת</w>
      <w>יְהוָ֥ה</w>
      <note type="variant"><rdg type="x-qere"><w>צְבָא֖וֹת</w></rdg></note>
      <note n="a">Adaptations to a Qere which L and BHS, by their design, do not indicate. </note>
      <w>תַּֽעֲשֶׂה</w><seg type="x-maqqef">־</seg><w>זֹּֽאת</w>)",
     "קנאתיהוהתעשהזאת", "קנאתיהוהצבאותתעשהזאת"},
    {"a qere with no ketiv after a maqaf, at the verse's end (2 Samuel 8:3)",
     R"(<w>לְ/הָשִׁ֥יב</w>
      <w>בִּֽ/נְהַר</w><seg type="x-maqqef">־</seg><note type="variant"><rdg type="x-qere"><w>פְּרָֽת</w></rdg></note>)",
     "להשיבבנהר", "להשיבבנהרפרת"},
    {"a verse's first word with no qere",
     R"(<w>נא</w><note type="variant"><catchWord>נא</catchWord><rdg type="x-qere"/></note>
      <w>אב</w>)",
     "נאאב", "אב"},
};

TEST(OsisQere, EveryShapeOfANoteIsReadAsItsCatchWordAndReadingSay) {
  for (const QereShape& shape : kQereShapes) {
    SCOPED_TRACE(shape.name);
    // A fresh folder for each shape, so one shape's file never stands in for another's.
    TempDir dir;
    dir.Write("Ruth.xml", Ruth(shape.words));
    for (const bool qere : {false, true}) {
      const Expected<OsisText> text = Read(dir, {"Ruth.xml"}, qere);
      ASSERT_TRUE(text.has_value()) << text.error();
      const std::string verse = Bytes(qere ? shape.qere : shape.ketiv);
      // The second verse's single word follows the first verse's letters directly, so the sof
      // pasuq adds no letter.
      EXPECT_EQ(text->letters, verse + Bytes("תו")) << (qere ? "qere" : "ketiv");
      // The next verse starts right after it, not a letter early or late.
      ASSERT_EQ(text->verses.size(), 2u);
      // Positions count from 1 and one byte per letter: the ketiv אהלהגד is six bytes, so the
      // second verse must start at 7.
      EXPECT_EQ(text->verses[1].first_position, static_cast<std::int32_t>(verse.size() + 1));
    }
  }
}

TEST(OsisQere, ACatchWordThatIsNotTheWordsBeforeItIsRefusedWithItsPlace) {
  TempDir dir;
  dir.Write("Ruth.xml", Ruth(R"(<w>כי</w>
      <w>טוב</w><note type="variant"><catchWord>כי רע</catchWord><rdg type="x-qere"><w>כְּ/ט֣וֹב</w></rdg></note>)"));
  const Expected<OsisText> refused = Read(dir, {"Ruth.xml"}, true);
  ASSERT_FALSE(refused.has_value());
  EXPECT_NE(refused.error().find("Ruth.xml line 6: the qere note's catch word \"כי רע\" is not the "
                                 "word or words of Ruth 1:1 before it"),
            std::string::npos)
      << refused.error();
  EXPECT_TRUE(Read(dir, {"Ruth.xml"}, false).has_value());  // the ketiv never reads the note
}

// A verse id that names no verse, or one given before, is refused with the file and the line:
// the letters of such a verse used to be left out, or indexed under a wrong verse.
TEST(OsisVerseIds, AVerseIdThatNamesNoVerseOrAVerseGivenBeforeIsRefused) {
  // Each case puts `second_id` on the second verse in place of Ruth.1.2 and gives part of the
  // message expected; the last case repeats the first verse's id.
  const struct {
    const char* second_id;  // of Ruth.xml's second verse
    const char* fault;
  } kCases[] = {
      {"Ruth.x.2", "the verse id \"Ruth.x.2\" has the chapter \"x\", which is no number"},
      {"Ruth.1.0", "the verse id \"Ruth.1.0\" has the verse number 0, where numbers start at 1"},
      {"Ruth.1.-2", "the verse id \"Ruth.1.-2\" has the verse \"-2\", which is no number"},
      {"Ruth.1.2a", "the verse id \"Ruth.1.2a\" has the verse \"2a\", which is no number"},
      {"Ruth.99999999999.1",
       "the verse id \"Ruth.99999999999.1\" has a chapter number larger than the largest, 1000000"},
      {"Ruth.1.99999999999999999999999", "has a verse number larger than the largest, 1000000"},
      {"Matt.1.1", "the verse id \"Matt.1.1\" names no book of the Hebrew Bible"},
      {"Ruth.1", "the verse id \"Ruth.1\" is not one verse's BOOK.CHAPTER.VERSE"},
      {"Ruth.1.2.3", "the verse id \"Ruth.1.2.3\" is not one verse's BOOK.CHAPTER.VERSE"},
      {"Ruth.1.1", "the verse Ruth 1:1 was given before, in "},
  };
  // Each case gets its own folder and book, so a case sees only its own id.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.second_id);
    TempDir dir;
    std::string book = Ruth("<w>אב</w>");
    // 8 is the length of "Ruth.1.2"; the first verse's id Ruth.1.1 does not hold that text, so the
    // second verse's id is the one found.
    book.replace(book.find("Ruth.1.2"), 8, c.second_id);
    dir.Write("Ruth.xml", book);
    const Expected<OsisText> refused = Read(dir, {"Ruth.xml"}, false);
    ASSERT_FALSE(refused.has_value());
    // Every fault is on the second verse's line, 7, whatever the kind of fault.
    EXPECT_NE(refused.error().find("Ruth.xml line 7: "), std::string::npos) << refused.error();
    EXPECT_NE(refused.error().find(c.fault), std::string::npos) << refused.error();
  }
}

TEST(OsisVerseIds, ABookGivenTwiceOrAVerseWithoutAnIdIsRefused) {
  TempDir dir;
  dir.Write("Ruth.xml", Ruth("<w>אב</w>"));
  const Expected<OsisText> twice = Read(dir, {"Ruth.xml", "Ruth.xml"}, false);
  ASSERT_FALSE(twice.has_value());
  EXPECT_NE(twice.error().find("Ruth.xml line 4: the verse Ruth 1:1 was given before, in " +
                               (dir.path() / "Ruth.xml").string() + " line 4"),
            std::string::npos)
      << twice.error();
  // A book that is not asked for is checked all the same: its ids say which book it is.
  EXPECT_FALSE(Read(dir, {"Ruth.xml", "Ruth.xml"}, false, {"Genesis"}).has_value());

  std::string no_id = Ruth("<w>אב</w>");
  // 18 is the length of ` osisID="Ruth.1.2"`, the leading blank included, so the second `<verse>`
  // is left with no attribute at all.
  no_id.replace(no_id.find(" osisID=\"Ruth.1.2\""), 18, "");
  dir.Write("NoId.xml", no_id);
  const Expected<OsisText> refused = Read(dir, {"NoId.xml"}, false);
  ASSERT_FALSE(refused.has_value());
  EXPECT_NE(refused.error().find("NoId.xml line 7: a <verse> has no osisID"), std::string::npos)
      << refused.error();
}

// Asking only for Ruth, which the file holds, succeeds; any book asked for that yields no letters
// makes the read fail.
TEST(OsisBooksAskedFor, ABookAskedForThatGivesNoLettersIsNamed) {
  TempDir dir;
  dir.Write("Ruth.xml", Ruth("<w>אב</w>"));
  EXPECT_TRUE(Read(dir, {"Ruth.xml"}, false, {"Ruth"}).has_value());
  const Expected<OsisText> one = Read(dir, {"Ruth.xml"}, false, {"Genesis", "Ruth"});
  ASSERT_FALSE(one.has_value());
  // Genesis is named and Ruth, which gave letters, is not.
  EXPECT_EQ(one.error(), "--books asks for Genesis, and the OSIS input holds no letters of it");
  // Genesis is asked for twice but named once, books keep the order they were asked in, and two or
  // more take "them" where one takes "it".
  const Expected<OsisText> two = Read(dir, {"Ruth.xml"}, false, {"Genesis", "Exodus", "Genesis"});
  ASSERT_FALSE(two.has_value());
  EXPECT_EQ(two.error(),
            "--books asks for Genesis, Exodus, and the OSIS input holds no letters of them");
}

}  // namespace
}  // namespace quorel::mkdsf
