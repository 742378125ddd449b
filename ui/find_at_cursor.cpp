// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/find_at_cursor.h"

#include <limits>

#include "search/context_view.h"

namespace quorel {
namespace {

// An area view has a line per letter of the find and 20 more; a find of a few thousand letters
// is as far back as a header is looked for.
constexpr int kMostLinesBack = 20000;

std::u16string LineOf(const QTextBlock& block) {
  return block.text().toStdU16String();
}

bool IsHeader(const QTextBlock& skip_line) {
  return SkipOfHeaderLine(LineOf(skip_line)) && PositionOfHeaderLine(LineOf(skip_line.next()));
}

bool FitsInt32(std::int64_t value) {
  return value >= std::numeric_limits<std::int32_t>::min() &&
         value <= std::numeric_limits<std::int32_t>::max();
}

// A blank line, the rows before the find, a blank line, the find's rows, a blank line: the
// letters at the centre of the find's rows.
std::u16string AreaLetters(QTextBlock line) {
  line = line.next();  // the rows before the find
  while (line.isValid() && !line.text().isEmpty()) {
    line = line.next();
  }
  std::u16string letters;
  for (line = line.next(); line.isValid() && !line.text().isEmpty(); line = line.next()) {
    const std::optional<char16_t> centre = CentreOfAreaRow(LineOf(line));
    if (!centre) {
      return {};
    }
    letters += *centre;
  }
  return letters;
}

}  // namespace

std::optional<ResultBoxFind> FindAtLine(const QTextBlock& block) {
  QTextBlock header = block;
  int back = 0;
  while (header.isValid() && back++ < kMostLinesBack && !IsHeader(header)) {
    header = header.previous();
  }
  if (!header.isValid() || !IsHeader(header)) {
    return std::nullopt;
  }
  const QTextBlock position_line = header.next();
  const std::int64_t skip = *SkipOfHeaderLine(LineOf(header));
  const std::int64_t position = *PositionOfHeaderLine(LineOf(position_line));
  if (!FitsInt32(skip) || !FitsInt32(position)) {
    return std::nullopt;
  }
  const QTextBlock view = position_line.next();
  ResultBoxFind find{static_cast<std::int32_t>(skip), static_cast<std::int32_t>(position), {}};
  const std::u16string view_line = LineOf(view);
  if (IsOneLineView(view_line)) {
    find.letters = LettersOfOneLineView(view_line).value_or(std::u16string());
  } else if (view_line.empty()) {
    find.letters = AreaLetters(view);
  }
  if (find.letters.size() < 2) {
    return std::nullopt;
  }
  return find;
}

}  // namespace quorel
