// SPDX-License-Identifier: GPL-3.0-or-later
// An import into the user's texts, through the importers that quorel-mkdsf drives, so that the
// workbench writes byte for byte what quorel-mkdsf writes from the same input.
#pragma once

#include <filesystem>
#include <string>

#include "import/import_progress.h"
#include "support/expected.h"
#include "workbench/text_import_request.h"

namespace quorel {

struct ImportedText {
  std::filesystem::path data_file;  // its verse index beside it, when the text gave verses
  // Why a text whose lines give references got no verse index, or empty.
  std::string note;
};

// The data file in `folder` for a text called `name`: NAME.DSF, or "NAME 2.DSF" and on where
// that name or its verse index's is taken, so that no text is ever replaced.
std::filesystem::path FreeDataFile(const std::filesystem::path& folder, const std::string& name);

// Imports what `request` asks for into `folder` (a free name there, FreeDataFile), telling
// `progress` how far it has read. The data file and its verse index are written whole or not
// at all: a failure, or a stop that `progress` asks for before they are put in place, leaves
// neither behind (a stop fails with ImportStoppedSentence()). A failure is one sentence.
Expected<ImportedText> ImportText(const ImportRequest& request, const std::filesystem::path& folder,
                                  mkdsf::ImportProgress& progress);

}  // namespace quorel
