// SPDX-License-Identifier: GPL-3.0-or-later
// The workbench's results exported (Ctrl+E): the finds as JSON lines, byte for byte what
// `quorel-search --json` writes for the same search (find_fields/find_json.h), or as CSV with the
// same fields. A file is written whole or not at all (support/output_file.h); a full disk or a
// file that cannot be written is one sentence, and nothing of it is left behind.
#pragma once

#include <filesystem>
#include <span>

#include "search/find.h"
#include "support/expected.h"
#include "text/text.h"

namespace quorel {

// The finds of a search of `text`, in the order the search gave them. The text's verse index,
// loaded with it (text/searched_text.h), gives each find its "from" and "to" verses.
struct ExportedFinds {
  const Text& text;
  std::span<const Find> finds;
};

// One JSON object a line: {"skip":S,"position":P,"letters":"...","line":"..."}, then
// ,"from":"...","to":"..." with a verse index.
Expected<void> ExportFindsJson(const std::filesystem::path& file, const ExportedFinds& finds);

// A header line "skip,position,letters,line" (then ",from,to" with a verse index) and a line a
// find: UTF-8, a field quoted only where it holds a comma, a quote or a line break (RFC 4180),
// a verse before the index's first left empty.
Expected<void> ExportFindsCsv(const std::filesystem::path& file, const ExportedFinds& finds);

}  // namespace quorel
