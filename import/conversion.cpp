// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion.h"

#include <algorithm>
#include <limits>

#include "hebrew_text.h"
#include "michigan_claremont.h"
#include "verse_reference.h"

namespace quorel::mkdsf {
namespace {

// A line longer than this (in characters) is converted in parts, each cut after a word, so a
// text of one endless line needs no more memory than this.
constexpr std::size_t kLongestPiece = std::size_t{1} << 20;

// The reference a line gives the verse index, if any.
std::optional<LeadingReference> LineReference(std::u32string_view line,
                                              const ConversionOptions& options) {
  // With --strip-refs any leading reference counts, with or without book words; otherwise only the
  // Michigan-Claremont form reads one.
  if (options.strip_references) {
    return ReadVerseReference(line);
  }
  if (options.form == TextForm::kMichiganClaremont) {
    // Digits are no letters there: "1 1 1" in front of a verse names it without being read.
    std::optional<LeadingReference> reference = ReadVerseReference(line);
    // In this form only a reference of numbers alone is taken; one with book words gives the index
    // nothing.
    if (reference && reference->book_words.empty()) {
      return reference;
    }
  }
  return std::nullopt;
}

}  // namespace

void VerseCollector::StartLine(const std::optional<LeadingReference>& reference,
                               std::size_t line_number, std::size_t next_position) {
  // A verse still pending from the line before is dropped: that line had no letters, so it starts
  // no verse.
  pending_.reset();
  line_number_ = line_number;
  line_has_reference_ = reference.has_value();
  // Once a note is set the collection stays refused, so later references are neither checked nor
  // collected.
  if (!reference || !note_.empty()) {
    return;
  }
  if (const std::string fault = ReferenceFault(*reference); !fault.empty()) {
    Refuse(line_number, fault);
    return;
  }
  // The first good reference fixes how many numbers every later one must have.
  if (first_reference_line_ == 0) {
    first_reference_line_ = line_number;
    numbers_per_reference_ = reference->numbers.size();
  }
  // An unreferenced line with letters before any reference was only remembered; it becomes the
  // fault once this reference shows the text is numbered.
  if (every_line_numbered_ && first_unreferenced_line_ != 0) {
    Refuse(first_unreferenced_line_,
           "has letters but no verse reference, unlike line " + std::to_string(line_number));
    return;
  }
  const std::vector<std::int32_t>& n = reference->numbers;
  // The last two numbers are chapter and verse whether or not a book number leads: 2 1 5 gives
  // chapter 1, verse 5.
  const std::int32_t chapter = n[n.size() - 2];
  const std::int32_t verse = n[n.size() - 1];
  // The verse waits in pending_ until LettersCame shows the line has letters; its position is
  // clamped to the int32 range.
  pending_ = Verse{BookOf(*reference, chapter, verse), chapter, verse,
                   static_cast<std::int32_t>(std::min<std::size_t>(
                       next_position, std::numeric_limits<std::int32_t>::max()))};
  // Updated only after BookOf, which compares the new chapter and verse with these to count books.
  last_chapter_ = chapter;
  last_verse_ = verse;
  const auto [given, first_time] = reference_lines_.emplace(VerseReference(*pending_), line_number);
  // A reference given twice refuses the whole index, naming both lines.
  if (!first_time) {
    Refuse(line_number,
           "repeats the reference " + given->first + " of line " + std::to_string(given->second));
  }
}

std::string VerseCollector::ReferenceFault(const LeadingReference& reference) const {
  const std::vector<std::int32_t>& n = reference.numbers;
  // Three numbers are allowed only without book words, the first then being the book number.
  const bool numbered_book = reference.book_words.empty() && n.size() == 3;
  if (n.size() != 2 && !numbered_book) {
    return "has a reference that gives no chapter and verse";
  }
  if (first_reference_line_ != 0 && n.size() != numbers_per_reference_) {
    return "has a reference of " + std::to_string(n.size()) + " numbers, where line " +
           std::to_string(first_reference_line_) + " has " + std::to_string(numbers_per_reference_);
  }
  static constexpr const char* kNames[] = {"book", "chapter", "verse"};
  for (std::size_t k = 0; k < n.size(); ++k) {
    // Names are aligned to the end: with two numbers k = 0 names the chapter, with three it names
    // the book.
    const char* name = kNames[k + 3 - n.size()];
    if (n[k] < 1) {
      return std::string("has the ") + name + " number " + std::to_string(n[k]) +
             ", where numbers start at 1";
    }
    if (n[k] > kLargestReferenceNumber) {
      return std::string("has a ") + name + " number larger than the largest, " +
             std::to_string(kLargestReferenceNumber);
    }
  }
  return "";
}

void VerseCollector::Refuse(std::size_t line_number, const std::string& fault) {
  // Everything collected is dropped; the note then keeps StartLine and LettersCame from adding
  // more.
  note_ = "line " + std::to_string(line_number) + " " + fault + ", so no verse index was written";
  verses_.clear();
  pending_.reset();
}

void VerseCollector::LettersCame() {
  // A pending verse is added on its line's first letters; later pieces of the same line find
  // pending_ empty.
  if (pending_) {
    verses_.push_back(std::move(*pending_));
    pending_.reset();
    return;
  }
  // The missing-reference check applies only with every_line_numbered_, to lines without a
  // reference, while nothing is refused yet.
  if (!every_line_numbered_ || line_has_reference_ || !note_.empty()) {
    return;
  }
  // After a first reference, a line lacking one refuses at once; before any, only the first such
  // line is remembered, for StartLine to report.
  if (first_reference_line_ != 0) {
    Refuse(line_number_, "has letters but no verse reference, unlike line " +
                             std::to_string(first_reference_line_));
  } else if (first_unreferenced_line_ == 0) {
    first_unreferenced_line_ = line_number_;
  }
}

void VerseCollector::EndOfReferencedText() {
  // Only with nothing collected and no earlier fault; a refusal's own note is kept.
  if (verses_.empty() && note_.empty()) {
    note_ =
        "no line with letters starts with a verse reference (1:1, Genesis 1:1, 1 Samuel 1:1, "
        "Song of Songs 1:1), so no verse index was written";
  }
}

std::string VerseCollector::BookOf(const LeadingReference& reference, std::int32_t chapter,
                                   std::int32_t verse) {
  // A book number names the book; book words are joined with underscores, so Song of Songs becomes
  // Song_of_Songs.
  if (reference.numbers.size() == 3) {
    return BookName(reference.numbers[0]);
  }
  if (!reference.book_words.empty()) {
    std::u32string name;
    for (const std::u32string& word : reference.book_words) {
      name += name.empty() ? U"" : U"_";
      name += word;
    }
    return Utf32ToUtf8(name);
  }
  // Bare chapter:verse references count books: one not after the last, such as 1:1 after 50:26,
  // starts the next book.
  if (last_chapter_ > 0 &&
      (chapter < last_chapter_ || (chapter == last_chapter_ && verse <= last_verse_))) {
    ++counted_book_;
  }
  return BookName(counted_book_);
}

TextConverter::TextConverter(const ConversionOptions& options, std::size_t keep)
    : options_(options), keep_(keep), verses_(options.form == TextForm::kMichiganClaremont) {}

Unexpected<NotUtf8> TextConverter::Fail(Utf8Fault fault) {
  // The failure is kept so that every later Feed and Finish returns the same place.
  failure_ = NotUtf8{fault, line_number_, decoded_};
  return Unexpected(*failure_);
}

Expected<void, NotUtf8> TextConverter::Feed(std::string_view bytes) {
  if (failure_) {
    return Unexpected(*failure_);
  }
  std::size_t at = 0;
  char32_t c = 0;
  Utf8Fault fault = Utf8Fault::kNone;
  if (!carry_.empty()) {
    // The character that the last piece cut off goes on here.
    const std::size_t taken = std::min<std::size_t>(4 - carry_.size(), bytes.size());
    const std::string joined = carry_ + std::string(bytes.substr(0, taken));
    const std::size_t length = DecodeUtf8Sequence(joined, 0, c, &fault);
    if (length == 0) {
      // Still incomplete, as when the new piece is one byte: the joined bytes are carried again.
      if (fault == Utf8Fault::kEndsInside) {
        carry_ = joined;
        return {};
      }
      return Fail(fault);
    }
    // Only the bytes of this piece that the character took are skipped: 2 carried and a length of
    // 3 give at = 1.
    at = length - carry_.size();
    carry_.clear();
    decoded_ += length;
    TakeCharacter(c);
  }
  while (at < bytes.size()) {
    const std::size_t length = DecodeUtf8Sequence(bytes, at, c, &fault);
    if (length == 0) {
      if (fault == Utf8Fault::kEndsInside) {
        // A character cut at the piece's end waits in carry_ for the next Feed.
        carry_.assign(bytes.substr(at));
        return {};
      }
      return Fail(fault);
    }
    at += length;
    decoded_ += length;
    TakeCharacter(c);
  }
  return {};
}

Expected<void, NotUtf8> TextConverter::Finish() {
  if (failure_) {
    return Unexpected(*failure_);
  }
  // Bytes left in carry_ mean the text ended inside a character.
  if (!carry_.empty()) {
    return Fail(Utf8Fault::kEndsInside);
  }
  ConvertPiece(line_.size());  // the last line, without a line feed after it
  // Only with --strip-refs is a text without references worth a note.
  if (options_.strip_references) {
    verses_.EndOfReferencedText();
  }
  return {};
}

void TextConverter::TakeCharacter(char32_t c) {
  if (c == U'\n') {
    // A line feed converts the whole line and is not itself part of it.
    ConvertPiece(line_.size());
    ++line_number_;
    return;
  }
  line_.push_back(c);
  // A line reaching kLongestPiece characters is converted in part, bounding memory.
  if (line_.size() < kLongestPiece) {
    return;
  }
  // Cut after the last word end, so no word is split (a word is cut only if it fills the piece).
  const auto word_end = std::find_if(line_.rbegin(), line_.rend(), EndsMcWord);
  // For a reverse iterator at index i, rend() - word_end is i + 1, so the cut keeps the
  // word-ending character; with no word end the whole piece goes.
  const std::size_t cut = word_end == line_.rend() ? line_.size() : line_.rend() - word_end;
  ConvertPiece(cut);
  // Set after ConvertPiece, which marks an emptied line_ as a line start though the line goes on;
  // the rest reads no reference.
  at_line_start_ = false;
}

// Converts the first `length` characters of line_ and drops them; the whole line ends it.
void TextConverter::ConvertPiece(std::size_t length) {
  AddLetters(std::u32string_view(line_).substr(0, length), at_line_start_);
  line_.erase(0, length);
  if (line_.empty()) {
    at_line_start_ = true;
  }
}

void TextConverter::AddLetters(std::u32string_view piece, bool at_line_start) {
  if (at_line_start) {
    // The verse's position is the next letter, 1-based, counted over all letters, not only the
    // kept ones.
    verses_.StartLine(LineReference(piece, options_), line_number_, letter_count_ + 1);
  }
  if (options_.strip_references && at_line_start) {
    // The reference was read for the index above before it is stripped from the letters.
    piece = WithoutVerseReference(piece);
  }
  scratch_.clear();
  if (options_.form == TextForm::kMichiganClaremont) {
    AppendMcLetters(piece, scratch_);
  } else {
    AppendHebrewLetters(piece, scratch_);
  }
  letter_count_ += scratch_.size();
  if (!scratch_.empty()) {
    verses_.LettersCame();
  }
  // Only the first keep_ letters are kept while letter_count_ counts all; ConvertText passes npos
  // to keep every letter.
  if (letters_.size() < keep_) {
    letters_.append(scratch_, 0, std::min(scratch_.size(), keep_ - letters_.size()));
  }
}

Expected<Conversion> ConvertText(std::string_view text, const ConversionOptions& options) {
  TextConverter converter(options, std::string::npos);
  Expected<void, NotUtf8> converted = converter.Feed(text);
  if (converted) {
    converted = converter.Finish();
  }
  if (!converted) {
    return Unexpected(NotUtf8Sentence(converted.error()));
  }
  return Conversion{std::move(converter.Letters()), std::move(converter.Verses().Verses()),
                    converter.Verses().Note()};
}

std::string VerseIndexText(const std::vector<Verse>& verses, std::size_t letters_written) {
  std::vector<Verse> kept;
  for (const Verse& verse : verses) {
    // Verses come in position order, so the first past the written letters ends the loop; one
    // starting exactly at letters_written is kept.
    if (static_cast<std::size_t>(verse.first_position) > letters_written) {
      break;
    }
    kept.push_back(verse);
  }
  if (kept.empty()) {
    // An empty result means no index, which the writer then does not write.
    return "";
  }
  return VerseIndexFileText(kept, static_cast<std::int32_t>(letters_written));
}

}  // namespace quorel::mkdsf
