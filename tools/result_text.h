// SPDX-License-Identifier: GPL-3.0-or-later
// quorel-search's default output: the text the window's result box would hold, find by find.
#pragma once

#include <string>

#include "align/find_comparison.h"
#include "search/find_sink.h"
#include "stream_find_writer.h"
#include "support/standard_output.h"

namespace quorel {

// Writes each find's header and its view (the area view or the one-line view), exactly as the
// run appends them to the result box. With a comparison (--compare), the line that says what
// became of the find in the other text comes between the header and the view.
class ResultTextWriter final : public StreamFindWriter {
 public:
  ResultTextWriter(OutputStream& out, bool area, const FindComparison* comparison = nullptr)
      : StreamFindWriter(out), area_(area), comparison_(comparison) {}

  void Begin(const Text& text, std::u16string_view target, TextRange searched) override;
  bool Take(const Find& find) override;

 private:
  bool area_;
  const FindComparison* comparison_;
  const Text* text_ = nullptr;
  std::string find_text_;  // reused for every find
};

}  // namespace quorel
