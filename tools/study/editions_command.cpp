// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/study/editions_command.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "align/alignment.h"
#include "align/difference_sides.h"
#include "support/standard_output.h"
#include "text/utf.h"
#include "tools/difference_json.h"
#include "tools/find_comparison.h"
#include "tools/study/distance_output.h"

namespace quorel {
namespace {

struct EditionsOptions {
  std::string a;
  std::string b;
  bool json = false;
};

EditionFile LoadOrFail(const std::string& file) {
  Expected<EditionFile> edition = LoadEdition(file);
  if (!edition) {
    throw StudyFailure{std::move(edition).error(), kExitUsage};
  }
  if (!edition->text.VersesRefused().empty()) {
    // Its verses then show as "-": say why, as --data does.
    std::fprintf(stderr, "quorel-study: %s\n", edition->text.VersesRefused().c_str());
  }
  return std::move(*edition);
}

std::string OrDash(std::string text) {
  return text.empty() ? "-" : text;
}

std::string VerseText(const DifferenceSide& side) {
  return side.verse != nullptr ? VerseReference(*side.verse) : "-";
}

void PrintSide(std::string& out, const DifferenceSide& side) {
  AppendPrinted(out, "%lld\t%s\t%s", static_cast<long long>(side.position), VerseText(side).c_str(),
                OrDash(Utf16ToUtf8(side.letters)).c_str());
}

void PrintTotals(std::string& out, const std::string& book, const DifferenceTotals& totals) {
  AppendPrinted(out, "%s\t%lld\t%lld\t%lld\n", OrDash(book).c_str(),
                static_cast<long long>(totals.only_in_a), static_cast<long long>(totals.only_in_b),
                static_cast<long long>(totals.changed));
}

DifferenceTotals AllTotals(const std::vector<Difference>& differences) {
  DifferenceTotals all;
  for (const Difference& difference : differences) {
    all.Add(difference);
  }
  return all;
}

void PrintEditions(std::string& out, const EditionsOptions& options, const EditionFile& a,
                   const EditionFile& b, const Alignment& alignment) {
  const std::vector<Difference>& differences = alignment.Differences();
  AppendPrinted(out, "A: %s, %lld letters; B: %s, %lld letters; %zu %s\n", options.a.c_str(),
                static_cast<long long>(a.text.FileLength()), options.b.c_str(),
                static_cast<long long>(b.text.FileLength()), differences.size(),
                differences.size() == 1 ? "difference" : "differences");
  if (!differences.empty()) {
    AppendPrinted(out, "position A\tverse A\tletters A\tposition B\tverse B\tletters B\n");
  }
  for (const Difference& difference : differences) {
    const DifferenceSides sides = SidesOf(difference, a.Aligned(), b.Aligned());
    PrintSide(out, sides.a);
    AppendPrinted(out, "\t");
    PrintSide(out, sides.b);
    AppendPrinted(out, "\n");
  }
  AppendPrinted(out, "\nbook\tonly in A\tonly in B\tchanged\n");
  for (const BookTotals& book : TotalsByBook(differences, a.Aligned(), b.Aligned())) {
    PrintTotals(out, book.book, book.totals);
  }
  PrintTotals(out, "all", AllTotals(differences));
}

nlohmann::json TotalsJson(const DifferenceTotals& totals) {
  return {{"only_in_a", totals.only_in_a},
          {"only_in_b", totals.only_in_b},
          {"changed", totals.changed}};
}

void PrintEditionsJson(std::string& written, const EditionsOptions& options, const EditionFile& a,
                       const EditionFile& b, const Alignment& alignment) {
  nlohmann::json differences = nlohmann::json::array();
  for (const Difference& difference : alignment.Differences()) {
    std::string object;
    AppendDifferenceJson(SidesOf(difference, a.Aligned(), b.Aligned()), object);
    differences.push_back(nlohmann::json::parse(object));
  }
  nlohmann::json books = nlohmann::json::array();
  for (const BookTotals& book : TotalsByBook(alignment.Differences(), a.Aligned(), b.Aligned())) {
    nlohmann::json entry = TotalsJson(book.totals);
    entry["book"] = book.book.empty() ? nlohmann::json(nullptr) : nlohmann::json(book.book);
    books.push_back(entry);
  }
  const nlohmann::json out = {{"a", {{"file", options.a}, {"letters", a.text.FileLength()}}},
                              {"b", {{"file", options.b}, {"letters", b.text.FileLength()}}},
                              {"positions_from", 1},
                              {"differences", differences},
                              {"books", books},
                              {"all", TotalsJson(AllTotals(alignment.Differences()))}};
  written += out.dump(2) + "\n";
}

int RunEditions(const EditionsOptions& options) {
  const EditionFile a = LoadOrFail(options.a);
  const EditionFile b = LoadOrFail(options.b);
  Expected<Alignment> alignment = Alignment::Of(a.text.FileLetters(), b.text.FileLetters());
  if (!alignment) {
    throw StudyFailure{
        "Could not compare " + options.a + " with " + options.b + ": " + alignment.error() + ".",
        kExitUsage};
  }
  return PrintResult(
      options.json, [&](std::string& out) { PrintEditionsJson(out, options, a, b, *alignment); },
      [&](std::string& out) { PrintEditions(out, options, a, b, *alignment); });
}

}  // namespace

void AddEditionsCommand(CLI::App& app, std::vector<StudyCommand>& commands) {
  const auto [editions, options] = AddStudyCommand(
      app, commands, "editions",
      "Where two editions of a text differ: every difference of their letters, with its verse "
      "in both, then the totals book by book",
      RunEditions);
  AddRequiredTexts(*editions, {{"A", &options->a, "The data file of the first edition"},
                               {"B", &options->b, "The data file of the second edition"}});
  editions->add_flag("--json", options->json, "Write one JSON object");
}

}  // namespace quorel
