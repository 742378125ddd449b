// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/results_export.h"

#include <functional>
#include <optional>
#include <string>

#include "find_fields/find_json.h"
#include "find_fields/find_references.h"
#include "search/context_view.h"
#include "support/output_file.h"
#include "text/utf.h"

namespace quorel {
namespace {

// Bytes are handed to the file in pieces of about this size: ten million finds never sit in
// memory as one text.
constexpr std::size_t kPiece = std::size_t{1} << 20;

// Whether the text's verse index gives the finds their verses. A refused index is left out, as
// quorel-search leaves it out; the window said why when it opened the text.
FindReferences ReferencesOf(const ExportedFinds& finds) {
  FindReferences references([](std::u16string_view) {});
  references.Load(finds.text);
  return references;
}

// Writes what `append` appends for each find (after `head`) to `file`, whole or not at all.
Expected<void> WriteFinds(const std::filesystem::path& file, const std::string& head,
                          const ExportedFinds& finds,
                          const std::function<void(const Find&, std::string&)>& append) {
  OutputFile out(file, Overwrite::kReplace);
  if (!out.Opened()) {
    return Unexpected(out.Opened().error());
  }
  std::string piece = head;
  for (const Find& find : finds.finds) {
    append(find, piece);
    if (piece.size() >= kPiece) {
      if (Expected<void> written = out.Write(piece); !written) {
        return written;
      }
      piece.clear();
    }
  }
  if (Expected<void> written = out.Write(piece); !written) {
    return written;
  }
  return out.Commit();
}

// A CSV field: quoted, its quotes doubled, only where it holds a comma, a quote or a line break.
void AppendCsvField(const std::string& field, std::string& out) {
  if (field.find_first_of(",\"\r\n") == std::string::npos) {
    out += field;
    return;
  }
  out += '"';
  for (const char c : field) {
    out += c;
    if (c == '"') {
      out += '"';
    }
  }
  out += '"';
}

}  // namespace

Expected<void> ExportFindsJson(const std::filesystem::path& file, const ExportedFinds& finds) {
  const FindReferences references = ReferencesOf(finds);
  std::u16string letters;
  return WriteFinds(file, "", finds, [&](const Find& find, std::string& out) {
    AppendFindJsonFields(finds.text, find, references.Of(find), letters, out);
    out += "}\n";
  });
}

Expected<void> ExportFindsCsv(const std::filesystem::path& file, const ExportedFinds& finds) {
  const FindReferences references = ReferencesOf(finds);
  const std::string head =
      std::string("skip,position,letters,line") + (references.Available() ? ",from,to" : "") + "\n";
  std::u16string letters;
  return WriteFinds(file, head, finds, [&](const Find& find, std::string& out) {
    FindLetters(finds.text, find, letters);
    out += std::to_string(find.skip) + "," + std::to_string(find.position) + ",";
    AppendCsvField(Utf16ToUtf8(letters), out);
    out += ',';
    AppendCsvField(Utf16ToUtf8(OneLineLetters(finds.text, find)), out);
    if (const std::optional<FindSpan> span = references.Of(find)) {
      out += ',';
      AppendCsvField(span->from, out);
      out += ',';
      AppendCsvField(span->to, out);
    }
    out += '\n';
  });
}

}  // namespace quorel
