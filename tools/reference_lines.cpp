// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference_lines.h"

#include "comparison_outputs.h"

namespace quorel {
namespace {

// Empty references become "-"; the dash is static so the returned reference outlives the call.
const std::string& OrDash(const std::string& reference) {
  static const std::string kDash = "-";
  return reference.empty() ? kDash : reference;
}

}  // namespace

void ReferenceLineWriter::Begin(const Text& text, std::u16string_view /*target*/,
                                TextRange /*searched*/) {
  references_.Load(text);
}

bool ReferenceLineWriter::Take(const Find& find) {
  // assign() drops the previous find's text from the reused buffer.
  line_.assign(std::to_string(find.skip)).append("\t").append(std::to_string(find.position));
  // Without a span for the find, the line keeps only skip and position.
  if (const std::optional<FindSpan> span = references_.Of(find)) {
    line_.append("\t").append(OrDash(span->from)).append("\t").append(OrDash(span->to));
  }
  if (comparison_ != nullptr) {
    line_.append("\t").append(OtherWord(comparison_->Follow(find)));
  }
  line_.push_back('\n');
  // Gives back what WriteFind reports for writing the line.
  return WriteFind(line_);
}

}  // namespace quorel
