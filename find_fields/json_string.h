// SPDX-License-Identifier: GPL-3.0-or-later
// A string in JSON, as every JSON output of quorel writes it.
#pragma once

#include <string>
#include <string_view>

namespace quorel {

// `text` as a JSON string, quotes included: UTF-8, with the characters JSON requires escaped.
void AppendJsonString(std::u16string_view text, std::string& out);

}  // namespace quorel
