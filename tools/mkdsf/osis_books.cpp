// SPDX-License-Identifier: GPL-3.0-or-later
#include "osis_books.h"

#include <algorithm>

namespace quorel::mkdsf {
namespace {

// Matches the long name (such as "1Samuel", not "1Sam") exactly and case-sensitively, and returns
// its place in the table, which is what lets SelectBooks turn a range into a span of indexes.
std::optional<std::size_t> IndexOfName(std::string_view name) {
  const std::vector<OsisBook>& books = HebrewBibleBooks();
  const auto found = std::find_if(books.begin(), books.end(),
                                  [name](const OsisBook& book) { return book.name == name; });
  return found == books.end() ? std::nullopt : std::optional<std::size_t>(found - books.begin());
}

// Lists every accepted name in table order, joined by ", ", so the error shows each spelling that
// would have worked.
std::string BookNamesSentence() {
  std::string names;
  for (const OsisBook& book : HebrewBibleBooks()) {
    names += (names.empty() ? "" : ", ") + std::string(book.name);
  }
  return names;
}

Unexpected<std::string> NoBook(std::string_view part) {
  return Unexpected("--books: \"" + std::string(part) + "\" names no book; the books are " +
                    BookNamesSentence());
}

}  // namespace

// Built once, on the first call, and kept for the program's life; SelectBooks ranges and folder
// reading in OsisFiles both follow this order.
const std::vector<OsisBook>& HebrewBibleBooks() {
  static const std::vector<OsisBook> books = {
      {"Gen", "Genesis"},    {"Exod", "Exodus"},      {"Lev", "Leviticus"},
      {"Num", "Numbers"},    {"Deut", "Deuteronomy"}, {"Josh", "Joshua"},
      {"Judg", "Judges"},    {"1Sam", "1Samuel"},     {"2Sam", "2Samuel"},
      {"1Kgs", "1Kings"},    {"2Kgs", "2Kings"},      {"Isa", "Isaiah"},
      {"Jer", "Jeremiah"},   {"Ezek", "Ezekiel"},     {"Hos", "Hosea"},
      {"Joel", "Joel"},      {"Amos", "Amos"},        {"Obad", "Obadiah"},
      {"Jonah", "Jonah"},    {"Mic", "Micah"},        {"Nah", "Nahum"},
      {"Hab", "Habakkuk"},   {"Zeph", "Zephaniah"},   {"Hag", "Haggai"},
      {"Zech", "Zechariah"}, {"Mal", "Malachi"},      {"Ps", "Psalms"},
      {"Prov", "Proverbs"},  {"Job", "Job"},          {"Song", "SongOfSongs"},
      {"Ruth", "Ruth"},      {"Lam", "Lamentations"}, {"Eccl", "Ecclesiastes"},
      {"Esth", "Esther"},    {"Dan", "Daniel"},       {"Ezra", "Ezra"},
      {"Neh", "Nehemiah"},   {"1Chr", "1Chronicles"}, {"2Chr", "2Chronicles"},
  };
  return books;
}

// Matches the short OSIS id ("Gen"); an unknown id gives nullopt, and VerseOfOsisId then drops the
// verse.
std::optional<OsisBook> BookOfOsisId(std::string_view osis_id) {
  for (const OsisBook& book : HebrewBibleBooks()) {
    if (book.osis_id == osis_id) {
      return book;
    }
  }
  return std::nullopt;
}

// Reads long names and "First-Last" ranges separated by commas: "Genesis,Ruth-Esther" gives
// Genesis, Ruth, Lamentations, Ecclesiastes, Esther. Duplicates are kept.
Expected<std::vector<std::string>> SelectBooks(std::string_view selection) {
  std::vector<std::string> selected;
  std::size_t at = 0;
  // The extra pass at at == size handles a trailing comma, so "Genesis," and an empty selection
  // both end in an empty part that NoBook refuses.
  while (at <= selection.size()) {
    const std::size_t end = std::min(selection.find(',', at), selection.size());
    const std::string_view part = selection.substr(at, end - at);
    at = end + 1;
    const std::size_t dash = part.find('-');
    const std::optional<std::size_t> first = IndexOfName(part.substr(0, dash));
    const std::optional<std::size_t> last =
        dash == std::string_view::npos ? first : IndexOfName(part.substr(dash + 1));
    // A reversed range such as "Esther-Ruth" is refused rather than read backwards.
    if (!first || !last || *last < *first) {
      return NoBook(part);
    }
    for (std::size_t k = *first; k <= *last; ++k) {
      selected.emplace_back(HebrewBibleBooks()[k].name);
    }
  }
  return selected;
}

}  // namespace quorel::mkdsf
