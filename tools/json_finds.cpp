// SPDX-License-Identifier: GPL-3.0-or-later
#include "json_finds.h"

#include <optional>

#include "comparison_outputs.h"
#include "find_fields/find_json.h"

namespace quorel {

void JsonFindWriter::Begin(const Text& text, std::u16string_view /*target*/,
                           TextRange /*searched*/) {
  // The text is kept for Take, so Begin must come before any Take.
  text_ = &text;
  if (references_ != nullptr) {
    references_->Load(text);
  }
}

bool JsonFindWriter::Take(const Find& find) {
  // The buffer is cleared and reused for each find.
  object_.clear();
  AppendFindJsonFields(*text_, find, references_ != nullptr ? references_->Of(find) : std::nullopt,
                       letters_, object_);
  if (comparison_ != nullptr) {
    AppendOtherJson(*comparison_, comparison_->Follow(find), object_);
  }
  // Closes the object that AppendFindJsonFields opened, after any "other" member, then ends the
  // line.
  object_.append("}\n");
  return WriteFind(object_);
}

}  // namespace quorel
