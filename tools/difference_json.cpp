// SPDX-License-Identifier: GPL-3.0-or-later
#include "difference_json.h"

#include "find_fields/json_string.h"
#include "text/utf.h"

namespace quorel {
namespace {

void AppendSide(const DifferenceSide& side, const char* prefix, std::string& out) {
  // The prefix is "" for the first side and "other_" for the second, giving "position" and
  // "other_position"; the caller writes the comma between the two sides.
  out.append("\"").append(prefix).append("position\":").append(std::to_string(side.position));
  out.append(",\"").append(prefix).append("letters\":");
  AppendJsonString(side.letters, out);
  // The verse key appears only for a text with a verse index; there, a null verse pointer is
  // written as JSON null.
  if (side.indexed) {
    out.append(",\"").append(prefix).append("verse\":");
    if (side.verse == nullptr) {
      out.append("null");
    } else {
      AppendJsonString(Utf8ToUtf16(VerseReference(*side.verse)), out);
    }
  }
}

}  // namespace

void AppendDifferenceJson(const DifferenceSides& sides, std::string& out) {
  out.push_back('{');
  AppendSide(sides.a, "", out);
  out.push_back(',');
  AppendSide(sides.b, "other_", out);
  out.push_back('}');
}

}  // namespace quorel
