// SPDX-License-Identifier: GPL-3.0-or-later
#include "find_fields/json_string.h"

#include "text/utf.h"

namespace quorel {

void AppendJsonString(std::u16string_view text, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  // Characters that need no escape are converted to UTF-8 in runs, from plain_from up to the next
  // escaped character, rather than one by one.
  std::size_t plain_from = 0;
  const auto flush_plain = [&](std::size_t up_to) {
    AppendUtf8(text.substr(plain_from, up_to - plain_from), out);
  };
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char16_t c = text[k];
    if (c != u'"' && c != u'\\' && c >= 0x20) {
      continue;
    }
    flush_plain(k);
    plain_from = k + 1;
    out.push_back('\\');
    if (c == u'"' || c == u'\\') {
      out.push_back(static_cast<char>(c));
    } else {
      out.append("u00");
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0xF]);
    }
  }
  flush_plain(text.size());
  out.push_back('"');
}

}  // namespace quorel
