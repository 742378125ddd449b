// SPDX-License-Identifier: GPL-3.0-or-later
#include "osis_books.h"

#include <algorithm>
#include <charconv>

#include "verse_reference.h"

namespace quorel::mkdsf {
namespace {

// Matches the index name ("Genesis"), not the OSIS id, exactly and case-sensitively. The result is
// the book's place in canon order, which SelectBooks uses to expand a run into every book between
// its ends.
std::optional<std::size_t> IndexOfName(std::string_view name) {
  const std::vector<OsisBook>& books = HebrewBibleBooks();
  const auto found = std::find_if(books.begin(), books.end(),
                                  [name](const OsisBook& book) { return book.name == name; });
  return found == books.end() ? std::nullopt : std::optional<std::size_t>(found - books.begin());
}

// Joins every index name with ", ", so a failed selection shows the user each name that --books
// accepts.
std::string BookNamesSentence() {
  std::string names;
  for (const OsisBook& book : HebrewBibleBooks()) {
    names += (names.empty() ? "" : ", ") + std::string(book.name);
  }
  return names;
}

// Quotes the whole part that failed, so for "Ruth-Genesis" the sentence names "Ruth-Genesis" and
// not one of its ends.
Unexpected<std::string> NoBook(std::string_view part) {
  return Unexpected("--books: \"" + std::string(part) + "\" names no book; the books are " +
                    BookNamesSentence());
}

// A chapter or verse number of an osisID: ASCII digits only, 1 to kLargestReferenceNumber.
Expected<std::int32_t> OsisNumber(std::string_view digits, std::string_view osis_id,
                                  const char* name) {
  const std::string start = "the verse id \"" + std::string(osis_id) + "\" has ";
  std::int64_t value = 0;
  const char* end = digits.data() + digits.size();
  // from_chars reads a leading '-' for a signed type, so the sign checks below make "-3" no number
  // rather than a value below 1. stop == end rejects trailing characters such as "3a", and an
  // empty part such as the chapter of "Gen..1" also counts as no number.
  const auto [stop, error] = std::from_chars(digits.data(), end, value);
  const bool all_digits = !digits.empty() && digits.front() != '-' && digits.front() != '+' &&
                          stop == end && error != std::errc::invalid_argument;
  if (!all_digits) {
    return Unexpected(start + "the " + name + " \"" + std::string(digits) +
                      "\", which is no number");
  }
  // On overflow from_chars reports result_out_of_range, yet stop has passed every digit, so a long
  // run of digits passes the all_digits test and must be caught here.
  if (error == std::errc::result_out_of_range || value > kLargestReferenceNumber) {
    return Unexpected(start + "a " + name + " number larger than the largest, " +
                      std::to_string(kLargestReferenceNumber));
  }
  // With signs rejected above, only zero (as "0" or "000") reaches this branch.
  if (value < 1) {
    return Unexpected(start + "the " + name + " number " + std::to_string(value) +
                      ", where numbers start at 1");
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace

const std::vector<OsisBook>& HebrewBibleBooks() {
  // Built once, on the first call. There are 39 entries in the Hebrew canon's order, which
  // SelectBooks relies on for runs and OsisFiles relies on for a folder's file order.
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

// A linear, case-sensitive match on the OSIS id: "gen" names no book.
std::optional<OsisBook> BookOfOsisId(std::string_view osis_id) {
  for (const OsisBook& book : HebrewBibleBooks()) {
    if (book.osis_id == osis_id) {
      return book;
    }
  }
  return std::nullopt;
}

Expected<Verse> VerseOfOsisId(std::string_view osis_id) {
  // Needs exactly two dots. For "Gen.1.1", first_dot is 3 and second_dot is 5, so the chapter is
  // substr(4, 1) = "1" and the verse is substr(6) = "1". "Gen.1" has no second dot and "Gen.1.1.2"
  // has a third, so both fail here.
  const std::size_t first_dot = osis_id.find('.');
  const std::size_t second_dot =
      first_dot == std::string_view::npos ? first_dot : osis_id.find('.', first_dot + 1);
  if (second_dot == std::string_view::npos ||
      osis_id.find('.', second_dot + 1) != std::string_view::npos) {
    return Unexpected("the verse id \"" + std::string(osis_id) +
                      "\" is not one verse's BOOK.CHAPTER.VERSE (Gen.1.1)");
  }
  const std::optional<OsisBook> book = BookOfOsisId(osis_id.substr(0, first_dot));
  if (!book) {
    return Unexpected("the verse id \"" + std::string(osis_id) +
                      "\" names no book of the Hebrew Bible (Gen ... 2Chr)");
  }
  const Expected<std::int32_t> chapter =
      OsisNumber(osis_id.substr(first_dot + 1, second_dot - first_dot - 1), osis_id, "chapter");
  if (!chapter) {
    return Unexpected(chapter.error());
  }
  const Expected<std::int32_t> verse = OsisNumber(osis_id.substr(second_dot + 1), osis_id, "verse");
  if (!verse) {
    return Unexpected(verse.error());
  }
  // first_position stays 0 until OsisReader::EndVerse sets it from the letters read before the
  // verse.
  return Verse{std::string(book->name), *chapter, *verse, 0};
}

Expected<std::vector<std::string>> SelectBooks(std::string_view selection) {
  if (selection.empty()) {
    return Unexpected(std::string(
        "--books: a list of books is needed (Genesis-Deuteronomy, Ruth,Esther), not an empty one"));
  }
  std::vector<std::string> selected;
  std::size_t at = 0;
  // The test is <= so that a trailing comma leaves an empty last part, which names no book and
  // fails: "Ruth," gives "Ruth", then "". After the last part, at becomes size + 1 and the loop
  // ends.
  while (at <= selection.size()) {
    const std::size_t end = std::min(selection.find(',', at), selection.size());
    const std::string_view part = selection.substr(at, end - at);
    at = end + 1;
    // With no dash, substr(0, npos) is the whole part and last equals first. "Genesis-Deuteronomy"
    // gives first 0 and last 4, so five names. "Deuteronomy-Genesis" fails because last < first,
    // and "A-B-C" fails because "B-C" is no name.
    const std::size_t dash = part.find('-');
    const std::optional<std::size_t> first = IndexOfName(part.substr(0, dash));
    const std::optional<std::size_t> last =
        dash == std::string_view::npos ? first : IndexOfName(part.substr(dash + 1));
    if (!first || !last || *last < *first) {
      return NoBook(part);
    }
    // Repeats are kept: "Ruth,Ruth" selects Ruth twice.
    for (std::size_t k = *first; k <= *last; ++k) {
      selected.emplace_back(HebrewBibleBooks()[k].name);
    }
  }
  return selected;
}

}  // namespace quorel::mkdsf
