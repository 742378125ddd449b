// SPDX-License-Identifier: GPL-3.0-or-later
// The workbench's exports: the finds of a search as JSON are byte for byte what
// `quorel-search --data ... --in ... --json` writes for it, the CSV holds the same fields, and a
// file that cannot be written, a full disk among them, is one sentence with nothing left behind.
#include "workbench/results_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../device_nodes.h"
#include "../fake_window.h"
#include "../program_runner.h"
#include "../temp_dir.h"
#include "search/search_run.h"
#include "text/searched_text.h"
#include "workbench_texts.h"

namespace quorel {
namespace {

// Reads the whole file in binary mode, so the comparisons in this file are exact, byte for byte,
// with no change to line endings or to the UTF-8 of the Hebrew.
std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A sink that keeps each find in the order the engine hands it over; Take returns true every time
// and drops nothing, so FindsOf gets every find of the run.
class CollectedFinds : public FindSink {
 public:
  bool Take(const Find& find) override {
    finds.push_back(find);
    return true;
  }
  // Filled by Take and read back by FindsOf once the run has returned.
  std::vector<Find> finds;
};

// A search as the workbench runs it: the engine's run of the question's word, range and choices.
struct Search {
  // Word and range are UTF-8: FindsOf turns them into UTF-16 for the fake window, and
  // SearchArguments passes them unchanged as quorel-search's last three arguments, so one spelling
  // serves both the engine and the program.
  const char* word;
  const char* min;
  const char* max;
  // Only in, both_directions and fold_finals become flags in SearchArguments; any_length is set by
  // FindsOf whatever it holds here.
  SearchOptions options;
};

// Runs the engine on the same question the workbench would take from its window. any_length is set
// on a copy, so the entries of searches_ leave it unset. An outcome other than kDone is recorded
// as a failure, but the finds gathered so far are still returned.
std::vector<Find> FindsOf(const std::filesystem::path& text, const Search& search) {
  test::FakeWindow window(Utf8ToUtf16(search.word), Utf8ToUtf16(search.min),
                          Utf8ToUtf16(search.max));
  CollectedFinds sink;
  SearchOptions options = search.options;
  options.any_length = true;
  EXPECT_EQ(RunSearch(window, text, sink, options), RunOutcome::kDone);
  return sink.finds;
}

// Builds the quorel-search call for the same search: --json and --data first, then --in, --both
// and --fold-finals only when set, then word, MIN and MAX. For example, searches_[1] gives --json
// --data PATH --in "Genesis 2" --both דהו 2 8. An empty in adds no --in.
std::vector<std::string> SearchArguments(const std::filesystem::path& text, const Search& search) {
  std::vector<std::string> arguments = {"--json", "--data", text.string()};
  if (!search.options.in.empty()) {
    arguments.insert(arguments.end(), {"--in", search.options.in});
  }
  if (search.options.both_directions) {
    arguments.emplace_back("--both");
  }
  if (search.options.fold_finals) {
    arguments.emplace_back("--fold-finals");
  }
  arguments.insert(arguments.end(), {search.word, search.min, search.max});
  return arguments;
}

class ResultsExport : public ::testing::Test {
 protected:
  void SetUp() override {
    // MakeVerseText writes the test's text into dir_ and returns the data file's path, or an empty
    // path when quorel-mkdsf failed.
    data_file_ = test::MakeVerseText(dir_.path());
    ASSERT_FALSE(data_file_.empty()) << "quorel-mkdsf could not make the test's text";
    // The text is loaded once here for the export calls; FindsOf reads the data file again for
    // itself through RunSearch.
    Expected<SearchedText> text = LoadSearchedText(data_file_, "");
    ASSERT_TRUE(text) << text.error();
    text_.emplace(std::move(text->text));
  }

  // One search over the whole text, one over a chapter in both directions, and one over a verse
  // range with finals folded as well, so the JSON comparison meets every flag that SearchArguments
  // writes.
  const std::vector<Search> searches_ = {
      {"אבג", "1", "30", {}},
      {"דהו", "2", "8", {.both_directions = true, .in = "Genesis 2"}},
      {"אב", "1", "5", {.both_directions = true, .fold_finals = true, .in = "Exodus 1:3-9"}},
  };
  test::TempDir dir_;
  std::filesystem::path data_file_;
  // Optional so that SetUp can emplace the loaded text and a test can put another in its place.
  std::optional<Text> text_;
};

// All three searches export to the same finds.json, each export replacing the last. The program's
// stdout must equal the file exactly. The "from" check makes sure the output carries verse
// references, so the comparison covers them too.
TEST_F(ResultsExport, JsonIsWhatQuorelSearchWrites) {
  for (const Search& search : searches_) {
    SCOPED_TRACE(search.word);
    const std::vector<Find> finds = FindsOf(data_file_, search);
    ASSERT_FALSE(finds.empty());
    const std::filesystem::path file = dir_.path() / "finds.json";
    const Expected<void> exported = ExportFindsJson(file, {*text_, finds});
    ASSERT_TRUE(exported) << exported.error();
    const test::ProgramOutcome searched =
        test::Run(test::Call(QUOREL_SEARCH_PROGRAM, SearchArguments(data_file_, search)));
    ASSERT_EQ(searched.status, 0) << searched.err;
    EXPECT_EQ(Bytes(file), searched.out);
    EXPECT_NE(searched.out.find("\"from\":\""), std::string::npos);
  }
}

// Takes the ranged search. The JSON file holds one object per line, which is why each line is
// parsed alone and matched with the CSV row after the header.
TEST_F(ResultsExport, CsvHoldsTheFieldsOfTheJson) {
  const std::vector<Find> finds = FindsOf(data_file_, searches_[1]);
  ASSERT_TRUE(ExportFindsJson(dir_.path() / "finds.json", {*text_, finds}));
  ASSERT_TRUE(ExportFindsCsv(dir_.path() / "finds.csv", {*text_, finds}));
  std::istringstream json(Bytes(dir_.path() / "finds.json"));
  std::istringstream csv(Bytes(dir_.path() / "finds.csv"));
  std::string line;
  ASSERT_TRUE(std::getline(csv, line));
  EXPECT_EQ(line, "skip,position,letters,line,from,to");
  std::size_t rows = 0;
  for (std::string object; std::getline(json, object); ++rows) {
    const nlohmann::json find = nlohmann::json::parse(object);
    ASSERT_TRUE(std::getline(csv, line));
    // No field of these finds holds a comma or a quote, so none is quoted.
    EXPECT_EQ(line, std::to_string(find["skip"].get<int>()) + "," +
                        std::to_string(find["position"].get<int>()) + "," +
                        find["letters"].get<std::string>() + "," + find["line"].get<std::string>() +
                        "," + find["from"].get<std::string>() + "," +
                        find["to"].get<std::string>());
  }
  // There is one JSON line per find, and the CSV ends right after the last row.
  EXPECT_EQ(rows, finds.size());
  EXPECT_FALSE(std::getline(csv, line));
}

TEST_F(ResultsExport, WithoutAVerseIndexThereAreNoVerses) {
  // Takes the verse index away before the text is loaded again, so the exports below are made from
  // a text with no verses.
  std::filesystem::remove(dir_.path() / "V.verses");
  Expected<SearchedText> without = LoadSearchedText(data_file_, "");
  ASSERT_TRUE(without) << without.error();
  text_.emplace(std::move(without->text));
  const std::vector<Find> finds = FindsOf(data_file_, searches_[0]);
  ASSERT_TRUE(ExportFindsCsv(dir_.path() / "finds.csv", {*text_, finds}));
  const std::string csv = Bytes(dir_.path() / "finds.csv");
  // The rfind at position 0 checks a prefix: the header has no from and to columns when there are
  // no verses.
  EXPECT_EQ(csv.rfind("skip,position,letters,line\n", 0), 0U);
  ASSERT_TRUE(ExportFindsJson(dir_.path() / "finds.json", {*text_, finds}));
  // With no index, the JSON must still equal what quorel-search writes, so both leave out the
  // verse fields in the same way.
  EXPECT_EQ(
      Bytes(dir_.path() / "finds.json"),
      test::Run(test::Call(QUOREL_SEARCH_PROGRAM, SearchArguments(data_file_, searches_[0]))).out);
}

TEST_F(ResultsExport, AFileThatCannotBeWrittenIsOneSentenceAndLeavesNothing) {
  const std::vector<Find> finds = FindsOf(data_file_, searches_[0]);
  const std::filesystem::path in_no_folder = dir_.path() / "none" / "finds.json";
  // The folder "none" does not exist, so the write fails. The check is only that the reason is one
  // line.
  const Expected<void> no_folder = ExportFindsJson(in_no_folder, {*text_, finds});
  ASSERT_FALSE(no_folder);
  EXPECT_EQ(no_folder.error().find('\n'), std::string::npos);

  const std::filesystem::path full = dir_.path() / "full.csv";
  if (!test::MakeFullDevice(full)) {
    GTEST_SKIP() << "only root may make the full device node of the test's own";
  }
  // Both exporters take the same arguments, so they can run in one loop, and each must give the
  // same sentence for the full device.
  for (const auto export_to : {ExportFindsJson, ExportFindsCsv}) {
    const Expected<void> exported = export_to(full, {*text_, finds});
    ASSERT_FALSE(exported);
    EXPECT_EQ(exported.error(), "Could not write " + full.string() + ": No space left on device");
  }
  // Only the test's own files are there: no temporary file was left behind.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  // The listing holds only what MakeVerseText left plus the device node: neither finds.json in the
  // missing folder nor any temporary file of the failed writes.
  EXPECT_EQ(names, (std::vector<std::string>{"V.DSF", "V.verses", "full.csv", "verses.mc"}));
}

}  // namespace
}  // namespace quorel
