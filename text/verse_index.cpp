// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/verse_index.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>

#include "support/input_files.h"
#include "support/plain_numbers.h"

namespace quorel {
namespace {

// An index is a few hundred kilobytes at most; anything far larger is no index.
constexpr std::uintmax_t kLargestIndexFile = 64 * 1024 * 1024;

// Splits on spaces and tabs. A run of blanks counts as one separator, and leading or trailing
// blanks make no empty fields: "Genesis  1\t1 5" gives four fields.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t start = line.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) {
      break;
    }
    // find_first_of gives npos for the last field, and min turns that into the line's end.
    const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
    fields.push_back(line.substr(start, end - start));
    at = end;
  }
  return fields;
}

// Must be the first line's first field exactly, with case counted.
constexpr std::string_view kHeaderTag = "#quorel-verse-index";
// Appended to every refusal of the whole file or of its first line.
constexpr std::string_view kRemake =
    "; remake it with quorel-mkdsf from the text with references, which writes the data file "
    "and its index together";

// `field`, the `what` of a line, as a whole number of 1 or more; else why it is none.
Expected<std::int32_t> WholeNumber(std::string_view field, std::string_view what) {
  // from_chars takes a leading '-' for a signed type and may stop early. `digits` refuses a sign,
  // trailing characters and an empty field. Only an all-digit value that overflows gets the size
  // message. "0" parses but fails value < 1, and "+5" fails because from_chars takes no '+'.
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  const bool digits = end == field.data() + field.size() && !field.empty() && field[0] != '-';
  if (error == std::errc::result_out_of_range && digits) {
    return Unexpected("has the " + std::string(what) + " " + std::string(field) +
                      ", larger than the largest, 2147483647");
  }
  if (error != std::errc() || !digits || value < 1) {
    return Unexpected("has the " + std::string(what) + " \"" + std::string(field) +
                      "\", which is not a whole number of 1 or more");
  }
  return value;
}

// The two counts of the first line, letters first, then verses.
struct Header {
  std::int32_t letters = 0;
  std::int32_t verses = 0;
};

// The first line's `name=VALUE` field as a number; none when the field has another name, the
// fault when the value is no whole number of 1 or more.
std::optional<Expected<std::int32_t>> HeaderValue(std::string_view field, std::string_view name) {
  // A field shorter than the prefix only yields a shorter substring, so it fails the comparison
  // without throwing. Example: "letters=120" goes on to WholeNumber("120", "letters").
  if (field.substr(0, name.size() + 1) != std::string(name) + "=") {
    return std::nullopt;
  }
  return WholeNumber(field.substr(name.size() + 1), name);
}

// The first line: none when it is no such line at all, the fault of a value that is none.
std::optional<Expected<Header>> ParseHeader(const std::vector<std::string_view>& fields) {
  // Needs exactly three fields in the order tag, letters, verses; swapped names count as no header
  // at all. When both values are bad, the letters fault is reported first.
  if (fields.size() != 3 || fields[0] != kHeaderTag) {
    return std::nullopt;
  }
  const std::optional<Expected<std::int32_t>> letters = HeaderValue(fields[1], "letters");
  const std::optional<Expected<std::int32_t>> verses = HeaderValue(fields[2], "verses");
  if (!letters || !verses) {
    return std::nullopt;
  }
  for (const Expected<std::int32_t>* value : {&*letters, &*verses}) {
    if (!*value) {
      return Unexpected(value->error());
    }
  }
  return Header{**letters, **verses};
}

// Every refusal ends up as this one sentence that names the file.
Unexpected<std::string> NotUsed(std::string_view file_name, std::string_view why) {
  return Unexpected("The verse index " + std::string(file_name) +
                    " was not used: " + std::string(why) + ".");
}

// Puts the 1-based line number in front of the fault.
Unexpected<std::string> Refusal(std::string_view file_name, std::size_t line_number,
                                const std::string& fault) {
  return NotUsed(file_name, "line " + std::to_string(line_number) + " " + fault);
}

}  // namespace

// upper_bound finds the first verse starting after `position`, and the verse just before it holds
// the position. With starts 1, 30 and 55, position 30 gives the verse at 30 and 54 gives it too.
// Position 0 gives begin, hence null. This relies on the strictly increasing starts that
// ParseVerseIndex enforces.
const Verse* VerseIndex::VerseAt(std::int32_t position) const {
  const auto after =
      std::upper_bound(verses_.begin(), verses_.end(), position,
                       [](std::int32_t p, const Verse& verse) { return p < verse.first_position; });
  return after == verses_.begin() ? nullptr : &*std::prev(after);
}

std::string VerseReference(const Verse& verse) {
  return verse.book + " " + std::to_string(verse.chapter) + ":" + std::to_string(verse.verse);
}

std::string VerseIndexLine(const Verse& verse) {
  return verse.book + " " + std::to_string(verse.chapter) + " " + std::to_string(verse.verse) +
         " " + std::to_string(verse.first_position) + "\n";
}

// The verse count written here is what ParseVerseIndex later compares with the lines it reads.
std::string VerseIndexFileText(const std::vector<Verse>& verses, std::int32_t file_length) {
  std::string text = std::string(kHeaderTag) + " letters=" + std::to_string(file_length) +
                     " verses=" + std::to_string(verses.size()) + "\n";
  for (const Verse& verse : verses) {
    text += VerseIndexLine(verse);
  }
  return text;
}

// The very first line must be the header; a blank or '#' line there is refused, because skipping
// applies only after it. Each later line is either skipped or must be a valid verse that starts
// after the one before it. Counts are checked at the end.
Expected<VerseIndex> ParseVerseIndex(std::string_view text, std::int32_t file_length,
                                     std::string_view file_name) {
  std::vector<Verse> verses;
  std::optional<Header> header;
  std::size_t line_number = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    // A last line without a line break ends at the text's end, and `at` then passes the size and
    // ends the loop. A final '\n' adds no empty line.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++line_number;
    // Lets files with CRLF line ends parse like LF files.
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    const std::vector<std::string_view> fields = Fields(line);
    if (!header) {
      const std::optional<Expected<Header>> first_line = ParseHeader(fields);
      if (!first_line) {
        return NotUsed(file_name,
                       "its first line does not give the data file's length and the number of "
                       "verses, as every index quorel-mkdsf writes now does (it is an older or "
                       "a damaged index)" +
                           std::string(kRemake));
      }
      if (!*first_line) {
        return Refusal(file_name, line_number, first_line->error() + std::string(kRemake));
      }
      header = **first_line;
      // An index made for a data file of another length is refused whole, before any verse is
      // read.
      if (header->letters != file_length) {
        return NotUsed(file_name, "it was made for a data file of " +
                                      CountOf(header->letters, "letter") +
                                      ", not for this one of " + CountOf(file_length, "letter") +
                                      std::string(kRemake));
      }
      continue;
    }
    // Fields never holds an empty string, so front().front() always has a character to read.
    if (fields.empty() || fields.front().front() == '#') {
      continue;
    }
    if (fields.size() != 4) {
      return Refusal(file_name, line_number,
                     "has " + CountOf(static_cast<std::int64_t>(fields.size()), "field") +
                         " where book, chapter, verse and position were expected");
    }
    const Expected<std::int32_t> chapter = WholeNumber(fields[1], "chapter");
    const Expected<std::int32_t> verse = WholeNumber(fields[2], "verse");
    const Expected<std::int32_t> position = WholeNumber(fields[3], "position");
    for (const Expected<std::int32_t>* number : {&chapter, &verse, &position}) {
      if (!*number) {
        return Refusal(file_name, line_number, number->error());
      }
    }
    // WholeNumber already ensures the position is at least 1, so only the upper bound is left to
    // test.
    if (*position > file_length) {
      return Refusal(file_name, line_number,
                     "puts a verse at position " + std::to_string(*position) +
                         ", past the data file's " + std::to_string(file_length) + " letters");
    }
    // Equal positions are refused too: VerseAt needs strictly increasing starts.
    if (!verses.empty() && *position <= verses.back().first_position) {
      return Refusal(file_name, line_number,
                     "puts a verse at position " + std::to_string(*position) +
                         ", not after the verse before it");
    }
    verses.push_back({std::string(fields[0]), *chapter, *verse, *position});
  }
  // Only text without a single line leaves the header unset here.
  if (!header) {
    return NotUsed(file_name, "it is empty" + std::string(kRemake));
  }
  // A mismatch catches an index cut off at a line break, which every per-line check would pass.
  if (static_cast<std::int64_t>(verses.size()) != header->verses) {
    return NotUsed(file_name, "it holds " +
                                  CountOf(static_cast<std::int64_t>(verses.size()), "verse") +
                                  " where its first line says " + CountOf(header->verses, "verse") +
                                  ", so it is cut short or damaged" + std::string(kRemake));
  }
  return VerseIndex(std::move(verses));
}

// Only a missing file gives success without an index. Any other status failure is reported as not
// a regular file. The contents are read before the stream is checked; a stream that failed to open
// gives empty contents, which the check then refuses.
Expected<std::optional<VerseIndex>> LoadVerseIndex(const std::filesystem::path& file,
                                                   std::int32_t file_length) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (status.type() == std::filesystem::file_type::not_found) {
    return std::optional<VerseIndex>();
  }
  const std::string name = file.filename().string();
  if (error || status.type() != std::filesystem::file_type::regular) {
    return NotUsed(name, "it is not a regular file");
  }
  // A failed size query also counts as too large.
  if (std::filesystem::file_size(file, error) > kLargestIndexFile || error) {
    return NotUsed(name, "it is too large");
  }
  NoteInputFile(file);
  std::ifstream stream(file, std::ios::binary);
  const std::string contents((std::istreambuf_iterator<char>(stream)),
                             std::istreambuf_iterator<char>());
  if (!stream.is_open() || stream.bad()) {
    return NotUsed(name, "it could not be read");
  }
  Expected<VerseIndex> index = ParseVerseIndex(contents, file_length, name);
  if (!index) {
    return Unexpected(std::move(index).error());
  }
  return std::optional<VerseIndex>(std::move(*index));
}

// Example: "Quorel.DSF" gives "Quorel.verses" and "data" gives "data.verses". A data file already
// named "a.verses" would get itself back, so ".verses" is appended instead, giving
// "a.verses.verses".
std::filesystem::path VerseIndexPathFor(const std::filesystem::path& data_file) {
  std::filesystem::path index = data_file;
  index.replace_extension(".verses");
  if (index == data_file) {
    index += ".verses";  // a data file named like an index keeps its own
  }
  return index;
}

}  // namespace quorel
