// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a data file and its verse index so that no reader ever sees one half written or beside
// an index of another text, and no temporary file stays behind, not even after Ctrl-C.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "support/expected.h"
#include "support/output_file.h"

namespace quorel::mkdsf {

// The data file, opened at once as an OutputFile, so that a name that cannot be written fails
// before a long conversion.
class DataFileWriter {
 public:
  DataFileWriter(const std::filesystem::path& file, Overwrite overwrite);

  // Whether the file could be opened; a failure names the file and the cause.
  const Expected<void>& Opened() const { return data_.Opened(); }
  // False for a device or a named pipe, which gets the letters but no verse index beside it.
  bool IsRegularFile() const { return data_.IsRegularFile(); }

  // Writes `bytes`, flushed to disk, and only then gives the file its name.
  Expected<void> Commit(std::string_view bytes);
  // The same, and beside a regular data file its verse index `index` (the file
  // VerseIndexPathFor names), so that a reader never finds a new data file beside an old index.
  // The index goes to a temporary file of its own first. Then the old index is removed, the data
  // file is moved into place, and the new index, when `index` is not empty, follows it: a crash
  // between the steps leaves at worst no index, never one of another text. A data file refused
  // for Overwrite::kRefuse leaves the old index alone. An index that cannot be put in place after
  // the data file was is reported as "The data file was written, but ...".
  Expected<void> Commit(std::string_view bytes, std::string_view index);

 private:
  std::filesystem::path file_;
  Overwrite overwrite_;
  OutputFile data_;
};

// A DataFileWriter made and committed in one step.
Expected<void> WriteDataFile(const std::filesystem::path& file, std::string_view bytes,
                             Overwrite overwrite);
// The same with the data file's verse index (see DataFileWriter::Commit).
Expected<void> WriteDataFileAndIndex(const std::filesystem::path& file, std::string_view bytes,
                                     std::string_view index, Overwrite overwrite);

}  // namespace quorel::mkdsf
