// SPDX-License-Identifier: GPL-3.0-or-later
// The worked example's word list, examples/wrr1994/list2.txt: the 298 word pairs of the 1994
// experiment's second sample, and the very forms of the published table where it is at hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "text/utf.h"
#include "tools/study/pair_list.h"

namespace quorel::test {
namespace {

// Reads the whole file as raw bytes through its stream buffer; a file that cannot be opened gives
// an empty string here rather than an error of its own.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A parse failure fails the test with the parser's message, and an empty list is returned so that
// the caller's later count checks also fail instead of reading a missing value.
std::vector<PairLine> ShippedList() {
  const std::filesystem::path list = std::filesystem::path(QUOREL_EXAMPLES) / "wrr1994/list2.txt";
  Expected<std::vector<PairLine>> lines = ParsePairList(ReadText(list));
  EXPECT_TRUE(lines.has_value()) << (lines ? "" : lines.error());
  return lines ? std::move(*lines) : std::vector<PairLine>{};
}

TEST(ExampleList, HoldsThirtyPersonalitiesAndTheirTwoHundredNinetyEightWordPairs) {
  const std::vector<PairLine> lines = ShippedList();
  EXPECT_EQ(lines.size(), 30u);
  std::size_t pairs = 0;
  for (const PairLine& line : lines) {
    // Each personality gives its appellations times its dates, so 3 appellations and 2 dates make
    // 6 pairs; the sum over all 30 lines must come to 298.
    pairs += line.first.size() * line.second.size();
    for (const auto* side : {&line.first, &line.second}) {
      for (const std::u16string& form : *side) {
        // Each form, on either side, must be 5 to 8 UTF-16 units long; a form that fails is
        // printed back in UTF-8.
        EXPECT_GE(form.size(), 5u) << Utf16ToUtf8(form);
        EXPECT_LE(form.size(), 8u) << Utf16ToUtf8(form);
      }
    }
  }
  EXPECT_EQ(pairs, 298u);
}

// The forms of the table's in_sample rows, personality by personality: appellations first, then
// dates, each as the list reads it (a date's blank removed).
std::map<int, PairLine> SampleOfTable(const std::string& table) {
  std::map<int, PairLine> personalities;
  std::istringstream rows(table);
  std::string row;
  std::getline(rows, row);  // the heading
  while (std::getline(rows, row)) {
    std::vector<std::string> columns;
    std::istringstream fields(row);
    for (std::string field; std::getline(fields, field, '\t');) {
      columns.push_back(field);
    }
    // Columns are personality number, kind, form, an unused fourth, and in_sample; a shorter row
    // or one not marked "yes" is left out.
    if (columns.size() < 5 || columns[4] != "yes") {
      continue;
    }
    std::erase(columns[2], ' ');
    // std::map keeps personalities in ascending number, the order the comparison walks alongside
    // the list; any kind other than "appellation" is taken as a date.
    PairLine& line = personalities[std::stoi(columns[0])];
    (columns[1] == "appellation" ? line.first : line.second).push_back(Utf8ToUtf16(columns[2]));
  }
  return personalities;
}

TEST(ExampleList, HoldsTheFormsOfThePublishedTablesSample) {
  const std::filesystem::path table =
      std::filesystem::path(QUOREL_SHARED_DATA) / "wrr1994/list2.tsv";
  // The table is optional, so its absence skips the test instead of failing it.
  if (!std::filesystem::exists(table)) {
    GTEST_SKIP() << "the published table " << table << " is not on this machine";
  }
  const std::map<int, PairLine> sample = SampleOfTable(ReadText(table));
  const std::vector<PairLine> lines = ShippedList();
  // Equal sizes are what let the walk below advance `expected` once per line without running past
  // the map's end.
  ASSERT_EQ(lines.size(), sample.size());
  std::size_t pairs = 0;
  auto expected = sample.begin();
  for (const PairLine& line : lines) {
    EXPECT_EQ(line.first, expected->second.first) << "personality " << expected->first;
    EXPECT_EQ(line.second, expected->second.second) << "personality " << expected->first;
    pairs += expected->second.first.size() * expected->second.second.size();
    ++expected;
  }
  EXPECT_EQ(pairs, 298u);
}

}  // namespace
}  // namespace quorel::test
