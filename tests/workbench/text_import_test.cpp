// SPDX-License-Identifier: GPL-3.0-or-later
// Imports into the user's texts: byte for byte what quorel-mkdsf writes from the same input,
// listed at once, never over another text, and nothing left behind by a stop or a failure.
#include "workbench/text_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "import/demo_text.h"
#include "program_runner.h"
#include "support/sha256.h"
#include "temp_dir.h"
#include "user_texts_fixture.h"
#include "workbench/user_texts.h"

namespace quorel {
namespace {

namespace fs = std::filesystem;
using mkdsf::ImportProgress;
using test::ReadFile;
using test::UserDataFolder;

// Every file in `folder`, hidden ones too.
std::vector<std::string> FilesIn(const fs::path& folder) {
  // directory_iterator gives every entry, dot-files included. The names are sorted so that
  // comparisons do not depend on the order of the listing, and an empty folder gives an empty
  // vector.
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class TextImport : public UserDataFolder {
 protected:
  // quorel-mkdsf's data file and verse index from `arguments` and the output mk.DSF.
  std::pair<std::string, std::string> Mkdsf(std::vector<std::string> arguments) {
    // The output name goes last, after the input arguments.
    arguments.push_back((dir_.path() / "mk.DSF").string());
    const test::ProgramOutcome run =
        test::Run(test::Call(QUOREL_MKDSF_PROGRAM, arguments, dir_.path()));
    EXPECT_EQ(run.status, 0) << run.err;
    const fs::path index = dir_.path() / "mk.verses";
    std::pair<std::string, std::string> written{ReadFile(dir_.path() / "mk.DSF"),
                                                fs::exists(index) ? ReadFile(index) : ""};
    // Both outputs are removed, so the next case cannot read a file that an earlier run left
    // behind.
    fs::remove(dir_.path() / "mk.DSF");
    fs::remove(index);
    return written;
  }

  // Imports into the user's texts folder with a progress made with no arguments.
  Expected<ImportedText> Import(const ImportRequest& request) {
    const Expected<fs::path> folder = UserTextsFolder();
    EXPECT_TRUE(folder);
    ImportProgress progress;
    return ImportText(request, *folder, progress);
  }
};

TEST_F(TextImport, WritesByteForByteWhatQuorelMkdsfWritesAndIsListedAtOnce) {
  const std::string books = Books().string();
  const std::string genesis = (Books() / "Gen.xml").string();
  dir_.Write("hebrew.txt", "1:1 בְּרֵאשִׁית בָּרָא\n1:2 וְהָאָרֶץ\n2:1 וַיְכֻלּוּ\n");
  dir_.Write("mc.txt", "1 1 1 B.:R;)$I74YT\n1 1 2 W:HF)F75REC\n");
  // A verse count of -1 stands for no verse index and is compared with verses.value_or(-1).
  struct Case {
    ImportRequest request;
    std::vector<std::string> mkdsf;
    const char* file;  // the data file's name among the user's texts
    std::int64_t letters;
    std::int64_t verses;
  };
  // The cases run in order into one folder: the second OSIS import of the books finds books.DSF
  // already taken and becomes "books 2.DSF". Each expected count is that text's own figure, as for
  // Exodus alone, with 8 letters and 1 verse.
  const Case cases[] = {
      {FilesRequest({books}, ImportSource::kOsis), {"--osis", books}, "books.DSF", 21, 3},
      {[&] {
         ImportRequest request = FilesRequest({books}, ImportSource::kOsis);
         request.books = "Exodus";
         return request;
       }(),
       {"--osis", "--books", "Exodus", books},
       "books 2.DSF",
       8,
       1},
      {FilesRequest({genesis}, ImportSource::kOsis), {"--osis", genesis}, "Gen.DSF", 13, 2},
      {[&] {
         ImportRequest request =
             FilesRequest({(dir_.path() / "hebrew.txt").string()}, ImportSource::kHebrewText);
         request.strip_references = true;
         return request;
       }(),
       {"--strip-refs", (dir_.path() / "hebrew.txt").string()},
       "hebrew.DSF",
       19,
       3},
      {FilesRequest({(dir_.path() / "mc.txt").string()}, ImportSource::kMichiganClaremont),
       {"--mc", (dir_.path() / "mc.txt").string()},
       "mc.DSF",
       11,
       2},
      {DemoRequest(), {"--demo"}, "Demo (random letters).DSF", 304805, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Expected<ImportedText> imported = Import(c.request);
    ASSERT_TRUE(imported) << imported.error();
    EXPECT_EQ(imported->data_file, Texts() / c.file);
    const auto [data, index] = Mkdsf(c.mkdsf);
    EXPECT_EQ(ReadFile(imported->data_file), data);
    // The verse index sits beside the data file, with its extension replaced by .verses.
    const fs::path index_file = fs::path(imported->data_file).replace_extension(".verses");
    EXPECT_EQ(fs::exists(index_file) ? ReadFile(index_file) : "", index);

    const UserText listed = DescribeUserText(imported->data_file);
    EXPECT_EQ(listed.problem, "");
    EXPECT_EQ(listed.letters, c.letters);
    EXPECT_EQ(listed.verses.value_or(-1), c.verses);
    EXPECT_EQ(listed.sha256, Sha256Hex(data));
  }
  // Six imports, so six texts are listed: none replaced another.
  EXPECT_EQ(ListUserTexts(Texts()).size(), std::size(cases));
  EXPECT_EQ(DescribeUserText(Texts() / "Demo (random letters).DSF").sha256,
            Sha256Hex(mkdsf::DemoText()));
}

TEST_F(TextImport, ASecondImportOfTheSameNameKeepsTheFirst) {
  // The first import is read, then its data file is swapped for a file of the user's own of the
  // same name.
  const ImportRequest books = FilesRequest({Books().string()}, ImportSource::kOsis);
  ASSERT_TRUE(Import(books));
  const std::string first = ReadFile(Texts() / "books.DSF");
  fs::remove(Texts() / "books.DSF");
  dir_.Write("data/quorel/texts/books.DSF", "kept");  // a file of the user's own
  const Expected<ImportedText> second = Import(books);
  ASSERT_TRUE(second) << second.error();
  // The second import takes the next free name and leaves the user's file as it was.
  EXPECT_EQ(second->data_file, Texts() / "books 2.DSF");
  EXPECT_EQ(ReadFile(Texts() / "books.DSF"), "kept");
  EXPECT_EQ(ReadFile(Texts() / "books 2.DSF"), first);
  fs::remove(Texts() / "books.DSF");  // its index alone still holds the name
  // books.verses from the first import is still there, so "books" counts as taken even with no
  // books.DSF. books 2 is taken as well, so the next free name is "books 3".
  EXPECT_EQ(FreeDataFile(Texts(), "books"), Texts() / "books 3.DSF");
}

TEST_F(TextImport, AStopAtAnyTimeBeforeTheFilesArePlacedLeavesNothing) {
  const Expected<fs::path> folder = UserTextsFolder();
  ASSERT_TRUE(folder);
  // With at_once true the stop is asked before anything is read; with false the progress callback
  // sets it at the first report with read > 0. Either way the sentence is the stop's, and the
  // folder stays empty.
  for (const bool at_once : {true, false}) {
    std::atomic<bool> stop{at_once};
    // Asked at once, or once the first book is read.
    ImportProgress progress([&stop](std::uint64_t read, std::uint64_t) { stop = stop || read > 0; },
                            &stop);
    const Expected<ImportedText> stopped =
        ImportText(FilesRequest({Books().string()}, ImportSource::kOsis), *folder, progress);
    ASSERT_FALSE(stopped);
    EXPECT_EQ(stopped.error(), mkdsf::ImportStoppedSentence());
    EXPECT_EQ(FilesIn(Texts()), std::vector<std::string>{});
  }
}

TEST_F(TextImport, AFailureIsOneSentenceAndLeavesNothing) {
  const Expected<fs::path> folder = UserTextsFolder();
  ASSERT_TRUE(folder);
  dir_.Write("broken.xml", "<osis><verse osisID=\"Gen.1.1\"><w>א</w></osis>");
  dir_.Write("latin.txt", "no Hebrew here\n");
  // Each failure must leave the texts folder empty; the lambda returns the sentence, or "" when
  // the import wrongly succeeded, so the comparison below fails visibly.
  const auto failure = [this](const ImportRequest& request) {
    const Expected<ImportedText> imported = Import(request);
    EXPECT_FALSE(imported);
    EXPECT_EQ(FilesIn(Texts()), std::vector<std::string>{});
    return imported ? "" : imported.error();
  };
  EXPECT_EQ(failure(FilesRequest({(dir_.path() / "broken.xml").string()}, ImportSource::kOsis)),
            "Could not read " + (dir_.path() / "broken.xml").string() +
                ": it is not well-formed XML (line 1: mismatched tag).");
  EXPECT_EQ(
      failure(FilesRequest({(dir_.path() / "latin.txt").string()}, ImportSource::kHebrewText)),
      (dir_.path() / "latin.txt").string() +
          " holds no Hebrew letters; nothing written (for a text in the Michigan-Claremont "
          "transliteration, pass --mc).");
  EXPECT_EQ(
      failure(FilesRequest({(dir_.path() / "gone.txt").string()}, ImportSource::kHebrewText)),
      "Could not read " + (dir_.path() / "gone.txt").string() + ": No such file or directory.");

  // A folder that takes no file: here a file stands where the folder should be.
  ImportProgress progress;
  // The folder given is a file, books/Gen.xml, so the demo's data file cannot be made inside it;
  // the sentence names the full path that was aimed at.
  const Expected<ImportedText> unwritable =
      ImportText(DemoRequest(), dir_.path() / "books" / "Gen.xml", progress);
  ASSERT_FALSE(unwritable);
  EXPECT_EQ(unwritable.error(),
            "Could not write " +
                (dir_.path() / "books/Gen.xml/Demo (random letters).DSF").string() +
                ": Not a directory.");
}

// Something that takes the verse index's name while the text is read (here a folder): the index
// cannot go in place, and the data file, which would go first, does not either.
TEST_F(TextImport, AnIndexThatCannotGoInPlaceKeepsTheDataFileOutToo) {
  const Expected<fs::path> folder = UserTextsFolder();
  ASSERT_TRUE(folder);
  const fs::path index = *folder / "books.verses";
  // At every progress report the callback makes a folder under the index's name with a file
  // inside, so it cannot be replaced. error_code absorbs the "already exists" of the later calls.
  // No stop flag is given.
  ImportProgress progress(
      [&index](std::uint64_t, std::uint64_t) {
        std::error_code ignored;
        fs::create_directory(index, ignored);
        std::ofstream(index / "inside") << "x";
      },
      nullptr);
  const Expected<ImportedText> imported =
      ImportText(FilesRequest({Books().string()}, ImportSource::kOsis), *folder, progress);
  ASSERT_FALSE(imported);
  EXPECT_EQ(imported.error(), index.string() +
                                  " is a folder; nothing written (an output is a regular file, a "
                                  "character device or a named pipe).");
  // Only the folder made by the callback remains, so the data file was not placed either.
  EXPECT_EQ(FilesIn(Texts()), std::vector<std::string>{"books.verses"});
}

// Debian's bibledit-data: the Leningrad Codex, as quorel-mkdsf --osis reads it.
TEST_F(TextImport, TheTanakhOfBibleditDataImportsWithQuorelMkdsfsFigures) {
  if (!LeningradCodexInstalled()) {
    GTEST_SKIP() << "bibledit-data is not installed (no " << kBibleditLeningrad << ")";
  }
  // The time is printed for information and not checked.
  const auto start = std::chrono::steady_clock::now();
  const Expected<ImportedText> tanakh = Import(TanakhRequest());
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(tanakh) << tanakh.error();
  std::printf("The Tanakh imported in %.2f s\n", took.count());
  const UserText listed = DescribeUserText(tanakh->data_file);
  EXPECT_EQ(listed.problem, "");
  // These are quorel-mkdsf's figures for the Leningrad Codex of bibledit-data: the whole Tanakh
  // here, and the Torah alone below.
  EXPECT_EQ(listed.letters, 1197042);
  EXPECT_EQ(listed.verses, 23213);

  const Expected<ImportedText> torah = Import(TorahRequest());
  ASSERT_TRUE(torah) << torah.error();
  EXPECT_EQ(DescribeUserText(torah->data_file).letters, 304850);
  EXPECT_EQ(DescribeUserText(torah->data_file).verses, 5853);
}

}  // namespace
}  // namespace quorel
