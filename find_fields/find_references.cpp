// SPDX-License-Identifier: GPL-3.0-or-later
#include "find_fields/find_references.h"

#include "text/utf.h"

namespace quorel {

// The refusal sentence goes to show_message_ before the index is taken; a text whose index was not
// refused shows nothing here.
void FindReferences::Load(const Text& text) {
  if (!text.VersesRefused().empty()) {
    show_message_(Utf8ToUtf16(text.VersesRefused()));
  }
  index_ = text.Verses();
}

std::optional<FindSpan> FindReferences::Of(const Find& find) const {
  if (!index_) {
    return std::nullopt;
  }
  // The last letter's position, in 64 bits since the skip may be negative: position 100, length 4,
  // skip -5 gives 100 + 3 * -5 = 85.
  const std::int64_t last = find.position + (find.target_len - 1) * std::int64_t{find.skip};
  return FindSpan{ReferenceAt(find.position), ReferenceAt(last)};
}

std::string FindReferences::ReferenceAt(std::int64_t position) const {
  const Verse* verse = index_->VerseAt(static_cast<std::int32_t>(position));
  // A letter with no verse, one before the first, gives an empty string, which AppendReference
  // writes as null.
  return verse ? VerseReference(*verse) : std::string();
}

}  // namespace quorel
