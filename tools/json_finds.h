// SPDX-License-Identifier: GPL-3.0-or-later
// quorel-search --json: one JSON object per find, one find per line.
#pragma once

#include <string>

#include "find_comparison.h"
#include "find_references.h"
#include "search/find_sink.h"
#include "stream_find_writer.h"
#include "support/standard_output.h"

namespace quorel {

// Writes {"skip":S,"position":P,"letters":"...","line":"..."} and a line feed for every find:
// the find's letters as the text has them (a folded final form stays final), and `line` the
// letters of the one-line view's rows (OneLineLetters), as the result text shows them after
// "Result: ". With a verse index, ,"from":"Genesis 1:1","to":"Genesis 1:7" follow: the verses of
// the word's first letter (at the position) and of its last letter; null for a letter before the
// index's first verse. With a comparison (--compare), ,"other":{...} follows
// (comparison_outputs.h).
class JsonFindWriter final : public StreamFindWriter {
 public:
  explicit JsonFindWriter(OutputStream& out, FindReferences* references = nullptr,
                          const FindComparison* comparison = nullptr)
      : StreamFindWriter(out), references_(references), comparison_(comparison) {}

  void Begin(const Text& text, std::u16string_view target, TextRange searched) override;
  bool Take(const Find& find) override;

 private:
  FindReferences* references_;
  const FindComparison* comparison_;
  const Text* text_ = nullptr;
  std::string object_;      // reused for every find
  std::u16string letters_;  // reused for every find
};

// `text` as a JSON string, quotes included: UTF-8, with the characters JSON requires escaped.
void AppendJsonString(std::u16string_view text, std::string& out);

}  // namespace quorel
