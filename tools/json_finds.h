// SPDX-License-Identifier: GPL-3.0-or-later
// quorel-search --json: one JSON object per find, one find per line.
#pragma once

#include <string>

#include "align/find_comparison.h"
#include "find_fields/find_references.h"
#include "find_fields/json_string.h"
#include "search/find_sink.h"
#include "stream_find_writer.h"
#include "support/standard_output.h"

namespace quorel {

// Writes the find's fields (find_fields/find_json.h) as one JSON object and a line feed for every
// find. With a comparison (--compare), ,"other":{...} follows (comparison_outputs.h).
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

}  // namespace quorel
