// SPDX-License-Identifier: GPL-3.0-or-later
// The fields of a find, as quorel-search --json writes them and the workbench exports them:
// one place for them, so that the two never differ.
//
// {"skip":S,"position":P,"letters":"...","line":"..."}: the find's letters as the text has them
// (a folded final form stays final), and `line` the letters of the one-line view's rows
// (OneLineLetters), as the result text shows them after "Result: ". With a verse index,
// ,"from":"Genesis 1:1","to":"Genesis 1:7" follow: the verses of the word's first letter (at
// the position) and of its last letter; null for a letter before the index's first verse.
#pragma once

#include <optional>
#include <string>

#include "find_fields/find_references.h"
#include "search/find.h"
#include "text/text.h"

namespace quorel {

// The find's letters as the text has them, into `letters` (cleared first).
void FindLetters(const Text& text, const Find& find, std::u16string& letters);

// Appends the find's object without its closing brace, so that a caller may add fields of its
// own (quorel-search --compare adds "other"). `letters` is room for the find's letters, reused
// from find to find; `span` the find's verses, or none without a verse index.
void AppendFindJsonFields(const Text& text, const Find& find, const std::optional<FindSpan>& span,
                          std::u16string& letters, std::string& out);

}  // namespace quorel
