// SPDX-License-Identifier: GPL-3.0-or-later
#include "comparison_outputs.h"

#include "difference_json.h"
#include "search/context_view.h"
#include "text/utf.h"

namespace quorel {

const char* OtherWord(const FollowedFind& followed) {
  return followed.kept ? "kept" : "broken";
}

std::u16string OtherLine(const FollowedFind& followed) {
  // Built in UTF-8 and converted once at the end; NL ends the line.
  std::string line = "Other: ";
  if (followed.kept) {
    line.append("kept at ")
        .append(std::to_string(followed.position))
        .append(", skip ")
        .append(std::to_string(followed.skip));
  } else {
    const std::size_t count = followed.differences.size();
    line.append("broken by ")
        .append(std::to_string(count))
        .append(count == 1 ? " difference" : " differences");
  }
  return Utf8ToUtf16(line) + NL;
}

void AppendOtherJson(const FindComparison& comparison, const FollowedFind& followed,
                     std::string& out) {
  // The kept case closes its object here and returns, so the broken case below needs no else.
  if (followed.kept) {
    out.append(",\"other\":{\"kept\":true,\"position\":")
        .append(std::to_string(followed.position))
        .append(",\"skip\":")
        .append(std::to_string(followed.skip))
        .append("}");
    return;
  }
  out.append(",\"other\":{\"kept\":false,\"differences\":[");
  for (std::size_t i = 0; i < followed.differences.size(); ++i) {
    // A comma goes only between elements, so no differences gives an empty array [].
    if (i > 0) {
      out.push_back(',');
    }
    // SidesOf gives both editions' sides of the difference, which become one JSON object.
    AppendDifferenceJson(comparison.SidesOf(followed.differences[i]), out);
  }
  out.append("]}");
}

}  // namespace quorel
