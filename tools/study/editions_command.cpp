// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/study/editions_command.h"

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "align/difference_sides.h"
#include "align/find_comparison.h"
#include "support/standard_output.h"
#include "text/utf.h"
#include "tools/difference_json.h"
#include "tools/study/distance_output.h"

namespace quorel {
namespace {

// Paths of the two data files, plus --json. The paths are also what the report prints as the
// editions' names.
struct EditionsOptions {
  std::string a;
  std::string b;
  bool json = false;
};

// Loads one edition or throws StudyFailure (kExitUsage) with the loader's error. A refused verse
// index does not stop the run: its message goes to standard error and the edition is still used.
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

// Empty text becomes "-" so that no tab-separated column is ever blank.
std::string OrDash(std::string text) {
  return text.empty() ? "-" : text;
}

// A side that lies in no verse prints "-" in its verse column.
std::string VerseText(const DifferenceSide& side) {
  return side.verse != nullptr ? VerseReference(*side.verse) : "-";
}

// Writes one side of a difference as three tab-separated fields: position, verse and letters. The
// caller adds the tab between the two sides and the line end.
void PrintSide(std::string& out, const DifferenceSide& side) {
  AppendPrinted(out, "%lld\t%s\t%s", static_cast<long long>(side.position), VerseText(side).c_str(),
                OrDash(Utf16ToUtf8(side.letters)).c_str());
}

// One totals row: the book name ("-" when empty), then the counts only in A, only in B, and
// changed.
void PrintTotals(std::string& out, const std::string& book, const DifferenceTotals& totals) {
  AppendPrinted(out, "%s\t%lld\t%lld\t%lld\n", OrDash(book).c_str(),
                static_cast<long long>(totals.only_in_a), static_cast<long long>(totals.only_in_b),
                static_cast<long long>(totals.changed));
}

// Layout: a heading with both files' letter counts and the number of differences, a column header
// only when there is at least one difference, and one row per difference. After those come a blank
// line, one totals row per book, and a final "all" row.
void PrintEditions(std::string& out, const EditionsOptions& options,
                   const FindComparison& comparison) {
  const std::vector<Difference>& differences = comparison.Differences();
  AppendPrinted(out, "A: %s, %lld letters; B: %s, %lld letters; %zu %s\n", options.a.c_str(),
                static_cast<long long>(comparison.TextLength()), options.b.c_str(),
                static_cast<long long>(comparison.OtherLength()), differences.size(),
                differences.size() == 1 ? "difference" : "differences");
  if (!differences.empty()) {
    AppendPrinted(out, "position A\tverse A\tletters A\tposition B\tverse B\tletters B\n");
  }
  for (const Difference& difference : differences) {
    const DifferenceSides sides = comparison.SidesOf(difference);
    PrintSide(out, sides.a);
    AppendPrinted(out, "\t");
    PrintSide(out, sides.b);
    AppendPrinted(out, "\n");
  }
  AppendPrinted(out, "\nbook\tonly in A\tonly in B\tchanged\n");
  for (const BookTotals& book : comparison.Books()) {
    PrintTotals(out, book.book, book.totals);
  }
  PrintTotals(out, "all", comparison.AllTotals());
}

nlohmann::json TotalsJson(const DifferenceTotals& totals) {
  return {{"only_in_a", totals.only_in_a},
          {"only_in_b", totals.only_in_b},
          {"changed", totals.changed}};
}

// JSON counterpart of PrintEditions. AppendDifferenceJson writes each difference into a string,
// which is parsed back so it can sit as an object inside the array.
void PrintEditionsJson(std::string& written, const EditionsOptions& options,
                       const FindComparison& comparison) {
  nlohmann::json differences = nlohmann::json::array();
  for (const Difference& difference : comparison.Differences()) {
    std::string object;
    AppendDifferenceJson(comparison.SidesOf(difference), object);
    differences.push_back(nlohmann::json::parse(object));
  }
  nlohmann::json books = nlohmann::json::array();
  for (const BookTotals& book : comparison.Books()) {
    nlohmann::json entry = TotalsJson(book.totals);
    // An empty book name becomes null in JSON rather than an empty string, where the text report
    // shows "-".
    entry["book"] = book.book.empty() ? nlohmann::json(nullptr) : nlohmann::json(book.book);
    books.push_back(entry);
  }
  // "positions_from": 1 tells a reader that these positions count from 1, unlike distance's 0.
  const nlohmann::json out = {{"a", {{"file", options.a}, {"letters", comparison.TextLength()}}},
                              {"b", {{"file", options.b}, {"letters", comparison.OtherLength()}}},
                              {"positions_from", 1},
                              {"differences", differences},
                              {"books", books},
                              {"all", TotalsJson(comparison.AllTotals())}};
  written += out.dump(2) + "\n";
}

int RunEditions(const EditionsOptions& options) {
  // Each edition is loaded, and its unused verse index named, before the next is read.
  EditionFile a = LoadOrFail(options.a);
  EditionFile b = LoadOrFail(options.b);
  // Both editions are moved into the comparison, along with their file names, so `a` and `b` must
  // not be used after this call. A failed comparison is refused with kExitUsage.
  Expected<std::unique_ptr<FindComparison>> comparison =
      FindComparison::Of(std::move(a), std::move(b), options.a, options.b);
  if (!comparison) {
    throw StudyFailure{std::move(comparison).error(), kExitUsage};
  }
  // The comparison is a unique_ptr held in an Expected, hence the double dereference inside both
  // printers.
  return PrintResult(
      options.json, [&](std::string& out) { PrintEditionsJson(out, options, **comparison); },
      [&](std::string& out) { PrintEditions(out, options, **comparison); });
}

}  // namespace

// Registers `editions` with the two required data files A and B and the --json flag.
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
