// SPDX-License-Identifier: GPL-3.0-or-later
// The importers watched and stopped as a window does: every byte read is told, the total is the
// inputs' size, a watched import gives what an unwatched one does, and a stop ends it early.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "import/import_progress.h"
#include "import/osis_input.h"
#include "import/text_file.h"
#include "temp_dir.h"

namespace quorel::mkdsf {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// An OSIS book of `chapters` chapters of 50 verses, each "בראשית ברא" pointed: far more than
// one piece the readers read at a time.
std::string LongBook(const std::string& id, int chapters) {
  // 2000 verses for "Gen" with 40 chapters, each with an osisID such as Gen.3.17, make the file
  // span many of the pieces the reader takes at a time.
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<osis xmlns=\"http://www.bibletechnologies.net/2003/OSIS/namespace\"><osisText>"
      "<div type=\"book\" osisID=\"" +
      id + "\">\n";
  for (int chapter = 1; chapter <= chapters; ++chapter) {
    for (int verse = 1; verse <= 50; ++verse) {
      const std::string osis_id = id + "." + std::to_string(chapter) + "." + std::to_string(verse);
      xml += "<verse osisID=\"" + osis_id + "\"><w>בְּ/רֵאשִׁ֖ית</w> <w>בָּרָ֣א</w></verse>\n";
    }
  }
  return xml + "</div></osisText></osis>\n";
}

// What a watcher saw: every (read, total) it was told.
struct Watcher {
  // Kept in the order the callback was called, so tests can check that the bytes read never go
  // down.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> reports;
  // Handed to ImportProgress by address and set from inside the callback, so the importer sees the
  // stop on its next check.
  std::atomic<bool> stop{false};
  std::uint64_t stop_after = 0;  // bytes; 0: never asks to stop

  // The callback captures this and the flag is passed by address, so the Watcher must outlive the
  // returned ImportProgress and must not be moved while it is in use.
  ImportProgress Progress() {
    return ImportProgress(
        [this](std::uint64_t read, std::uint64_t total) {
          reports.emplace_back(read, total);
          // Once the bytes read reach stop_after the flag stays set; with stop_after 0 it is never
          // set.
          if (stop_after != 0 && read >= stop_after) {
            stop = true;
          }
        },
        &stop);
  }
};

class ImportProgressTest : public ::testing::Test {
 protected:
  // total_ is the two book files' size together, the total every report must carry; the text file
  // grows by whole lines until it holds at least 300,000 bytes, so it ends on a line break and is
  // read in many pieces.
  void SetUp() override {
    fs::create_directory(dir_.path() / "books");
    genesis_ = dir_.Write("books/Gen.xml", LongBook("Gen", 40));
    exodus_ = dir_.Write("books/Exod.xml", LongBook("Exod", 10));
    total_ = fs::file_size(genesis_) + fs::file_size(exodus_);
    const std::string line = "בְּרֵאשִׁית בָּרָא אֱלֹהִים\n";
    std::string text;
    while (text.size() < 300'000) {
      text += line;
    }
    text_file_ = dir_.Write("text.txt", text);
  }

  TempDir dir_;
  fs::path genesis_;
  fs::path exodus_;
  std::uint64_t total_ = 0;
  fs::path text_file_;
};

TEST_F(ImportProgressTest, AWatchedOsisImportTellsEveryByteAndGivesWhatAnUnwatchedOneGives) {
  const std::vector<std::string> inputs = {(dir_.path() / "books").string()};
  Watcher watcher;
  ImportProgress progress = watcher.Progress();
  const Expected<ConvertedOsis> watched = ConvertOsisInputs(inputs, "books", {}, false, &progress);
  const Expected<ConvertedOsis> unwatched = ConvertOsisInputs(inputs, "books", {}, false);
  ASSERT_TRUE(watched && unwatched);
  EXPECT_EQ(watched->letters, unwatched->letters);
  EXPECT_EQ(watched->index, unwatched->index);
  // At least four reports, so each of the two books was read in more than one piece.
  ASSERT_GE(watcher.reports.size(), 4u);  // several pieces of each book
  // Reports from the second on must carry the whole total, and the bytes read may stay equal
  // between reports but never fall.
  for (std::size_t k = 1; k < watcher.reports.size(); ++k) {
    EXPECT_GE(watcher.reports[k].first, watcher.reports[k - 1].first);
    EXPECT_EQ(watcher.reports[k].second, total_);
  }
  // The last report reaches the total, so every byte of both files was counted.
  EXPECT_EQ(watcher.reports.back().first, total_);
}

TEST_F(ImportProgressTest, AStopEndsAnOsisImportBeforeTheNextPieceIsRead) {
  const std::vector<std::string> inputs = {(dir_.path() / "books").string()};
  // A stop after 1 byte ends the import at its first report; a stop at half the total ends it
  // partway through.
  for (const std::uint64_t stop_after : {std::uint64_t{1}, total_ / 2}) {
    Watcher watcher;
    watcher.stop_after = stop_after;
    ImportProgress progress = watcher.Progress();
    const Expected<ConvertedOsis> stopped =
        ConvertOsisInputs(inputs, "books", {}, false, &progress);
    ASSERT_FALSE(stopped);
    EXPECT_EQ(stopped.error(), ImportStoppedSentence());
    // The last report falls short of the total, so reading ended before the last piece.
    EXPECT_LT(watcher.reports.back().first, total_);
    EXPECT_TRUE(progress.Stopped());
  }
}

TEST_F(ImportProgressTest, ATextFileImportIsWatchedAndStoppedTheSameWay) {
  Watcher watcher;
  ImportProgress progress = watcher.Progress();
  const Expected<ConvertedTextFile> watched =
      ConvertTextFile(text_file_.string(), {}, false, &progress);
  const Expected<ConvertedTextFile> unwatched = ConvertTextFile(text_file_.string(), {}, false);
  ASSERT_TRUE(watched && unwatched);
  EXPECT_EQ(watched->letters, unwatched->letters);
  ASSERT_GT(watcher.reports.size(), 2u);
  // For a single file the last report is (size, size): every byte read, out of a total equal to
  // the file's size.
  EXPECT_EQ(watcher.reports.back(), std::make_pair(std::uint64_t{fs::file_size(text_file_)},
                                                   std::uint64_t{fs::file_size(text_file_)}));

  Watcher stopping;
  stopping.stop_after = 1;
  ImportProgress stop_progress = stopping.Progress();
  const Expected<ConvertedTextFile> stopped =
      ConvertTextFile(text_file_.string(), {}, false, &stop_progress);
  ASSERT_FALSE(stopped);
  EXPECT_EQ(stopped.error(), ImportStoppedSentence());
  // Exactly one report means the converter checked the flag after its first piece and read no
  // further.
  EXPECT_EQ(stopping.reports.size(), 1u);
}

}  // namespace
}  // namespace quorel::mkdsf
