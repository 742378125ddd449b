// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/study/pair_list.h"

#include <algorithm>

#include "text/utf.h"
#include "tools/study/distance_text.h"
#include "tools/study/study_run.h"

namespace quorel {
namespace {

// Splits at every separator and keeps empty parts, so "a//b/" gives "a", "", "b" and "". Because
// the loop runs while `at <= size`, an empty text still gives one empty part. A missing separator
// makes find return npos, which is clamped to the size; the step past it then ends the loop.
std::vector<std::string_view> SplitOn(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> parts;
  std::size_t at = 0;
  while (at <= text.size()) {
    const std::size_t end = std::min(text.find_first_of(separators, at), text.size());
    parts.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return parts;
}

// Drops the empty parts, so a run of blanks or tabs counts as a single gap. "\r" is a separator
// too, so lines ending in CRLF give no stray field.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (const std::string_view part : SplitOn(line, " \t\r")) {
    if (!part.empty()) {
      fields.push_back(part);
    }
  }
  return fields;
}

// The forms of one side of a pair, each once: a form given again (the same letters once final
// forms are read as regular ones) would count its pairs twice.
Expected<std::vector<std::u16string>> ParseSide(std::string_view side) {
  std::vector<std::u16string> forms;
  for (const std::string_view form : SplitOn(side, "/")) {
    try {
      std::u16string word = DistanceWord(std::string(form));
      if (std::find(forms.begin(), forms.end(), word) == forms.end()) {
        forms.push_back(std::move(word));
      }
    } catch (const StudyFailure& refused) {
      return Unexpected(refused.message);
    }
  }
  return forms;
}

}  // namespace

Expected<std::vector<PairLine>> ParsePairList(std::string_view text) {
  text = WithoutByteOrderMark(text);
  std::vector<PairLine> pairs;
  // Every line is counted, blank and comment-only lines too, so a reported number is the line's
  // place in the file.
  int line_number = 0;
  for (std::string_view line : SplitOn(text, "\n")) {
    ++line_number;
    // Cuts at the first '#'. With no '#', find gives npos and substr keeps the whole line.
    line = line.substr(0, line.find('#'));
    const std::vector<std::string_view> fields = Fields(line);
    if (fields.empty()) {
      continue;
    }
    const std::string where = "line " + std::to_string(line_number) + ": ";
    // "a b c" gives three fields and is refused; one field, such as a pair whose second side is
    // missing, is refused as well.
    if (fields.size() != 2) {
      return Unexpected(where +
                        "a pair is two sides apart by blanks, each one word or forms apart by /");
    }
    Expected<std::vector<std::u16string>> first = ParseSide(fields[0]);
    if (!first) {
      return Unexpected(where + first.error());
    }
    Expected<std::vector<std::u16string>> second = ParseSide(fields[1]);
    if (!second) {
      return Unexpected(where + second.error());
    }
    pairs.push_back({line_number, std::move(*first), std::move(*second)});
  }
  if (pairs.empty()) {
    return Unexpected("the list holds no pairs");
  }
  return pairs;
}

}  // namespace quorel
