// SPDX-License-Identifier: GPL-3.0-or-later
#include "result_text.h"

#include "comparison_outputs.h"
#include "search/context_view.h"
#include "text/utf.h"

namespace quorel {

// Only the text is kept, because Take reads its length for the header and builds the view from it;
// Begin must therefore come before any Take.
void ResultTextWriter::Begin(const Text& text, std::u16string_view /*target*/,
                             TextRange /*searched*/) {
  text_ = &text;
}

bool ResultTextWriter::Take(const Find& find) {
  // Clearing keeps the buffer's capacity, and the header, the optional comparison line and the
  // view reach the stream in one WriteFind call.
  find_text_.clear();
  AppendUtf8(FindHeader(find, text_->Length()), find_text_);
  if (comparison_ != nullptr) {
    AppendUtf8(OtherLine(comparison_->Follow(find)), find_text_);
  }
  AppendUtf8(area_ ? AreaView(*text_, find) : OneLineView(*text_, find), find_text_);
  return WriteFind(find_text_);
}

}  // namespace quorel
