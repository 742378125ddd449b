// SPDX-License-Identifier: GPL-3.0-or-later
#include "find_fields/find_json.h"

#include "find_fields/json_string.h"
#include "search/context_view.h"
#include "text/utf.h"

namespace quorel {
namespace {

// A reference as JSON: a string, or null when the letter stands before the first verse.
void AppendReference(const std::string& reference, std::string& out) {
  if (reference.empty()) {
    out.append("null");
  } else {
    AppendJsonString(Utf8ToUtf16(reference), out);
  }
}

}  // namespace

void FindLetters(const Text& text, const Find& find, std::u16string& letters) {
  letters.clear();
  for (std::int64_t j = 0; j < find.target_len; ++j) {
    letters += text.At(static_cast<std::int32_t>(find.position + j * find.skip));
  }
}

void AppendFindJsonFields(const Text& text, const Find& find, const std::optional<FindSpan>& span,
                          std::u16string& letters, std::string& out) {
  out.append("{\"skip\":")
      .append(std::to_string(find.skip))
      .append(",\"position\":")
      .append(std::to_string(find.position))
      .append(",\"letters\":");
  // The text's own letters: with final forms folded they may differ from the word's.
  FindLetters(text, find, letters);
  AppendJsonString(letters, out);
  out.append(",\"line\":");
  AppendJsonString(OneLineLetters(text, find), out);
  if (span) {
    out.append(",\"from\":");
    AppendReference(span->from, out);
    out.append(",\"to\":");
    AppendReference(span->to, out);
  }
}

}  // namespace quorel
