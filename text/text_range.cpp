// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/text_range.h"

#include <charconv>
#include <optional>
#include <vector>

namespace quorel {
namespace {

// Where a range starts or ends: a book, and in it a chapter, and in that a verse (0: the
// whole of what is named above it).
struct Place {
  std::string book;
  std::int32_t chapter = 0;
  std::int32_t verse = 0;
};

struct RangeParts {
  Place from;
  Place to;  // the same place when the range names one book, chapter or verse
};

// `text` in double quotes.
std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.append("\"").append(text).append("\"");
  return quoted;
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<std::int32_t> Number(std::string_view digits) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || digits[0] == '-' || digits[0] == '+' || error != std::errc() ||
      end != digits.data() + digits.size() || value < 1) {
    return std::nullopt;
  }
  return value;
}

// "53" or "20:1": a chapter and perhaps a verse of `book`.
std::optional<Place> ChapterAndVerse(const std::string& book, std::string_view text) {
  const std::size_t colon = text.find(':');
  const std::optional<std::int32_t> chapter = Number(text.substr(0, colon));
  if (!chapter) {
    return std::nullopt;
  }
  if (colon == std::string_view::npos) {
    return Place{book, *chapter, 0};
  }
  const std::optional<std::int32_t> verse = Number(text.substr(colon + 1));
  return verse ? std::optional<Place>(Place{book, *chapter, *verse}) : std::nullopt;
}

// The part after the book: "53", "52-53", "20:2", "20:1-17" or "1:1-2:3".
std::optional<RangeParts> PlacesInBook(const std::string& book, std::string_view text) {
  const std::size_t dash = text.find('-');
  const std::optional<Place> from = ChapterAndVerse(book, text.substr(0, dash));
  if (!from || dash == std::string_view::npos) {
    return from ? std::optional<RangeParts>(RangeParts{*from, *from}) : std::nullopt;
  }
  const std::string_view end = text.substr(dash + 1);
  std::optional<Place> to = ChapterAndVerse(book, end);
  if (to && from->verse != 0 && to->verse == 0) {
    // "20:1-17": the end is a verse of the same chapter.
    to = Place{book, from->chapter, to->chapter};
  }
  if (!to || (from->verse == 0) != (to->verse == 0)) {
    return std::nullopt;  // "52-53:4" mixes a chapter with a verse
  }
  return RangeParts{*from, *to};
}

std::optional<RangeParts> ParseRange(std::string_view range) {
  if (range.empty()) {
    return std::nullopt;
  }
  const std::size_t blank = range.find_first_of(" \t");
  if (blank != std::string_view::npos) {
    return PlacesInBook(std::string(range.substr(0, blank)), Trimmed(range.substr(blank)));
  }
  const std::size_t dash = range.find('-');
  if (dash == std::string_view::npos) {
    return RangeParts{Place{std::string(range)}, Place{std::string(range)}};
  }
  const std::string_view from = range.substr(0, dash);
  const std::string_view to = range.substr(dash + 1);
  if (from.empty() || to.empty()) {
    return std::nullopt;
  }
  return RangeParts{Place{std::string(from)}, Place{std::string(to)}};
}

bool SameName(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) {
      return false;
    }
  }
  return true;
}

// The index's books, each once, in the order of their first verses.
std::vector<std::string> BooksOf(const VerseIndex& index) {
  std::vector<std::string> books;
  for (const Verse& verse : index.Verses()) {
    if (books.empty() || books.back() != verse.book) {
      bool seen = false;
      for (const std::string& book : books) {
        seen = seen || book == verse.book;
      }
      if (!seen) {
        books.push_back(verse.book);
      }
    }
  }
  return books;
}

// "Genesis, Exodus and Leviticus".
std::string NameList(const std::vector<std::string>& names) {
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) {
    list += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  }
  return list;
}

bool Within(const Verse& verse, const Place& place) {
  return SameName(verse.book, place.book) &&
         (place.chapter == 0 || verse.chapter == place.chapter) &&
         (place.verse == 0 || verse.verse == place.verse);
}

// The last chapter of `book`, or the last verse of its chapter `chapter`, for the sentence that
// says where a place the index lacks would have to lie.
std::int32_t LastNumberBelow(const VerseIndex& index, const Place& place) {
  std::int32_t last = 0;
  for (const Verse& verse : index.Verses()) {
    if (SameName(verse.book, place.book)) {
      if (place.verse == 0) {
        last = std::max(last, verse.chapter);
      } else if (verse.chapter == place.chapter) {
        last = std::max(last, verse.verse);
      }
    }
  }
  return last;
}

std::string PlaceName(const Place& place) {
  if (place.verse != 0) {
    return VerseReference(Verse{place.book, place.chapter, place.verse});
  }
  if (place.chapter != 0) {
    return place.book + " " + std::to_string(place.chapter);
  }
  return place.book;
}

// Why the index holds no verse at `place`.
std::string NotHeld(const VerseIndex& index, const Place& place) {
  const Place book{place.book};
  if (LastNumberBelow(index, book) == 0) {
    return "The verse index holds no book " + Quoted(place.book) + "; it holds " +
           NameList(BooksOf(index)) + ".";
  }
  const std::int32_t last = LastNumberBelow(index, place);
  if (place.verse == 0 || last == 0) {
    return "The verse index holds no " +
           PlaceName(place.verse == 0 ? place : Place{place.book, place.chapter}) +
           "; the last chapter of " + place.book + " it holds is " +
           std::to_string(LastNumberBelow(index, book)) + ".";
  }
  return "The verse index holds no " + PlaceName(place) + "; the last verse of " + place.book +
         " " + std::to_string(place.chapter) + " it holds is " + std::to_string(last) + ".";
}

// The index of the first (or last) verse within `place`; none when the index holds none.
std::optional<std::size_t> VerseWithin(const VerseIndex& index, const Place& place, bool last) {
  const std::vector<Verse>& verses = index.Verses();
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < verses.size(); ++i) {
    if (Within(verses[i], place)) {
      found = i;
      if (!last) {
        break;
      }
    }
  }
  return found;
}

}  // namespace

Expected<TextRange> FindTextRange(const VerseIndex& index, std::int64_t file_length,
                                  std::string_view range) {
  const std::string_view written = Trimmed(range);
  const std::optional<RangeParts> parts = ParseRange(written);
  if (!parts) {
    return Unexpected(Quoted(range) +
                      " is no range: name a book (Genesis), a run of books "
                      "(Genesis-Deuteronomy), a chapter (Isaiah 53) or a run of verses (Exodus "
                      "20:1-17).");
  }
  const std::optional<std::size_t> first = VerseWithin(index, parts->from, false);
  if (!first) {
    return Unexpected(NotHeld(index, parts->from));
  }
  const std::optional<std::size_t> last = VerseWithin(index, parts->to, true);
  if (!last) {
    return Unexpected(NotHeld(index, parts->to));
  }
  const std::vector<Verse>& verses = index.Verses();
  if (*last < *first) {
    return Unexpected("The range " + Quoted(written) + " runs backwards: " + PlaceName(parts->to) +
                      " comes before " + PlaceName(parts->from) + " in the text.");
  }
  const std::int64_t end =
      *last + 1 < verses.size() ? verses[*last + 1].first_position - 1 : file_length;
  return TextRange{verses[*first].first_position, end};
}

}  // namespace quorel
