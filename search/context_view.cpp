// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/context_view.h"

#include "search/decimal_text.h"

namespace quorel {
namespace {

// Rows 1..10 lie before the find, rows 11..TargetLen + 10 are its letters, and ten more follow.
constexpr std::int64_t kRowsAround = 10;
// Row 11 holds the find's first letter, at find.position itself.
constexpr std::int64_t kFirstFindRow = kRowsAround + 1;
constexpr char16_t kLeftFrame[] = u"\u05D0   ";
constexpr char16_t kRightFrame[] = u"   \u05D0";
// The 61 characters of a framed row plus the two characters of NL; AreaView and LongestFindText
// size their text by it.
constexpr std::size_t kRowLength = 61 + 2;  // the framed row and its NL
constexpr std::size_t kLongestHeader = 64;
constexpr std::u16string_view kSkipLabel = u"Skip: ";
constexpr std::u16string_view kPositionLabel = u"Position: ";
constexpr std::u16string_view kOneLineLabel = u"Result: ";
// In a row of the area view, the letter at the row's position follows the frame, the letters
// before it and a blank.
constexpr std::size_t kAreaCentre =
    std::u16string_view(kLeftFrame).size() + static_cast<std::size_t>(kPadding) + 1;

// Ten rows before the find and ten after; a 5-letter word gives 25 rows.
std::int64_t RowCount(const Find& find) {
  return find.target_len + 2 * kRowsAround;
}

// The text position that row j belongs to.
std::int64_t RowPosition(const Find& find, std::int64_t j) {
  // Row 11 maps to find.position; with position 100 and skip 7, row 1 is 30 and row 12 is 107. A
  // negative skip puts the rows before the find at higher positions.
  return find.position + (j - kFirstFindRow) * find.skip;
}

// Positions are 1-based; rows that fall outside are dropped, so near either end of the text fewer
// than ten rows appear.
bool InsideText(const Text& text, std::int64_t k) {
  return k >= 1 && k <= text.Length();
}

// The centre letter is read at index k - 1 + kPadding, with kPadding characters before and after
// it; the reads stay in range only while Padded() holds at least kPadding characters on each side
// of every position 1..Length.
void AppendRow(const Text& text, std::int64_t k, std::u16string& out) {
  const std::u16string_view padded = text.Padded();
  // 1-based position q of PaddedText is index q - 1.
  const auto before = static_cast<std::size_t>(k - 1);
  out += kLeftFrame;
  out += padded.substr(before, kPadding);
  out += u' ';
  out += padded[before + kPadding];
  out += u' ';
  out += padded.substr(before + kPadding + 1, kPadding);
  out += kRightFrame;
  out += NL;
}

// The whole number that follows `label` at the start of `line`, up to a blank or the end.
std::optional<std::int64_t> NumberAfter(std::u16string_view line, std::u16string_view label) {
  // Only the digits up to the first blank count, so "Position: 1234 of 304805" gives 1234.
  if (!line.starts_with(label)) {
    return std::nullopt;
  }
  std::u16string_view rest = line.substr(label.size());
  rest = rest.substr(0, rest.find(u' '));
  const bool negative = rest.starts_with(u'-');
  const std::u16string_view digits = rest.substr(negative ? 1 : 0);
  // At most 18 digits keeps value * 10 + 9 within 64 bits; a lone "-" leaves no digits and gives
  // nothing.
  if (digits.empty() || digits.size() > 18) {
    return std::nullopt;
  }
  std::int64_t value = 0;
  for (const char16_t c : digits) {
    if (c < u'0' || c > u'9') {
      return std::nullopt;
    }
    value = value * 10 + (c - u'0');
  }
  return negative ? -value : value;
}

}  // namespace

std::u16string FindHeader(const Find& find, std::int64_t text_length) {
  return std::u16string(kSkipLabel) + DecimalText(find.skip) + NL + std::u16string(kPositionLabel) +
         DecimalText(find.position) + u" of " + DecimalText(text_length) + NL;
}

std::optional<std::int64_t> SkipOfHeaderLine(std::u16string_view line) {
  return NumberAfter(line, kSkipLabel);
}

std::optional<std::int64_t> PositionOfHeaderLine(std::u16string_view line) {
  return NumberAfter(line, kPositionLabel);
}

bool IsOneLineView(std::u16string_view line) {
  return line.starts_with(kOneLineLabel);
}

// "Result: " before, a blank, the find's letters, a blank, after.
std::optional<std::u16string> LettersOfOneLineView(std::u16string_view line) {
  if (!IsOneLineView(line)) {
    return std::nullopt;
  }
  const std::u16string_view rest = line.substr(kOneLineLabel.size());
  // Exactly two blanks must follow the label. "Result: abc def ghi" gives "def", and a find at the
  // text's start, "Result:  def ghi", still gives "def".
  const std::size_t first = rest.find(u' ');
  const std::size_t second = first == rest.npos ? rest.npos : rest.find(u' ', first + 1);
  if (second == rest.npos || rest.find(u' ', second + 1) != rest.npos) {
    return std::nullopt;
  }
  return std::u16string(rest.substr(first + 1, second - first - 1));
}

std::optional<char16_t> CentreOfAreaRow(std::u16string_view row) {
  // The row is read without its NL; a row too short to reach the centre gives nothing.
  if (row.size() <= kAreaCentre) {
    return std::nullopt;
  }
  return row[kAreaCentre];
}

std::u16string AreaView(const Text& text, const Find& find) {
  std::u16string view;
  // The extra 8 characters are the four NLs that make the blank lines.
  view.reserve(static_cast<std::size_t>(RowCount(find)) * kRowLength + 8);
  view += NL;
  const std::int64_t rows = RowCount(find);
  for (std::int64_t j = 1; j <= rows; ++j) {
    const std::int64_t k = RowPosition(find, j);
    if (InsideText(text, k)) {
      AppendRow(text, k, view);
    }
    // These blank lines are written even when rows 10 or target_len + 10 lay outside the text and
    // were dropped.
    if (j == kRowsAround || j == find.target_len + kRowsAround) {
      view += NL;
    }
  }
  view += NL;
  return view;
}

std::u16string OneLineLetters(const Text& text, const Find& find) {
  std::u16string line;
  const std::int64_t rows = RowCount(find);
  line.reserve(static_cast<std::size_t>(rows) + 2);
  for (std::int64_t j = 1; j <= rows; ++j) {
    const std::int64_t k = RowPosition(find, j);
    // Both blanks are written even when no letter lies before or after the find, which keeps
    // LettersOfOneLineView's two-blank rule.
    if (j == kFirstFindRow) {
      line += u' ';
    }
    if (InsideText(text, k)) {
      line += text.At(k);
    }
    if (j == find.target_len + kRowsAround) {
      line += u' ';
    }
  }
  return line;
}

std::u16string OneLineView(const Text& text, const Find& find) {
  // This literal must stay equal to kOneLineLabel, or IsOneLineView no longer recognises the line.
  return u"Result: " + OneLineLetters(text, find) + NL + NL;
}

void AppendContextView(WindowOperations& window, const Text& text, const Find& find) {
  // Every check state other than kUnchecked chooses the area view.
  const bool area = window.GetCheckState() != kUnchecked;
  window.AppendText(Box::Text4, area ? AreaView(text, find) : OneLineView(text, find));
}

std::size_t LongestFindText(std::int64_t target_len) {
  const auto rows = static_cast<std::size_t>(target_len + 2 * kRowsAround);
  // The area view's rows and its four NLs are the bound, since the one-line view is far shorter; a
  // 5-letter word gives 64 + 25 * 63 + 8 = 1647.
  return kLongestHeader + rows * kRowLength + 4 * 2;
}

}  // namespace quorel
