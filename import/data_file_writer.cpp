// SPDX-License-Identifier: GPL-3.0-or-later
#include "data_file_writer.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "text/verse_index.h"

namespace quorel::mkdsf {
namespace {

// Removes `file` if it is there; gives errno, or 0.
int RemoveIfThere(const std::filesystem::path& file) {
  // A file already absent counts as removed, so a first write with no old index succeeds.
  return unlink(file.c_str()) == 0 || errno == ENOENT ? 0 : errno;
}

// Writes `bytes` into `out` and finishes it, without naming it yet.
Expected<void> WriteAndFinish(OutputFile& out, std::string_view bytes) {
  if (Expected<void> written = out.Write(bytes); !written) {
    return written;
  }
  // Finish completes the file without naming it; the name comes only with Commit, after every
  // other step.
  return out.Finish();
}

}  // namespace

DataFileWriter::DataFileWriter(const std::filesystem::path& file, Overwrite overwrite)
    : file_(file), overwrite_(overwrite), data_(file, overwrite) {}

Expected<void> DataFileWriter::Commit(std::string_view bytes) {
  if (Expected<void> written = data_.Write(bytes); !written) {
    return written;
  }
  return data_.Commit();
}

Expected<void> DataFileWriter::Commit(std::string_view bytes, std::string_view index) {
  if (Expected<void> written = WriteAndFinish(data_, bytes); !written) {
    return written;
  }
  // A device or pipe gets the letters and no index; any index beside its name is left as it is.
  if (!data_.IsRegularFile()) {
    return data_.Commit();
  }
  const std::filesystem::path index_file = VerseIndexPathFor(file_);
  std::unique_ptr<OutputFile> index_out;
  if (!index.empty()) {
    // The index replaces whatever is at its name; the data file's own kRefuse is checked below
    // before anything is removed.
    index_out = std::make_unique<OutputFile>(index_file, Overwrite::kReplace);
    if (Expected<void> written = WriteAndFinish(*index_out, index); !written) {
      return written;
    }
  }
  // Refusing to replace the data file must not cost the old one its index.
  if (overwrite_ == Overwrite::kRefuse) {
    std::error_code ignored;
    // symlink_status finds the name even when it is a link to nothing.
    if (std::filesystem::exists(std::filesystem::symlink_status(file_, ignored))) {
      return Unexpected(file_.string() + " already exists; pass --force to replace it");
    }
  }
  // Removed before the data file moves in, so a crash between the steps leaves no index rather
  // than the old text's.
  if (const int error = RemoveIfThere(index_file); error != 0) {
    return Unexpected("Could not remove the old verse index " + index_file.string() + ": " +
                      std::strerror(error));
  }
  if (Expected<void> moved = data_.Commit(); !moved) {
    return moved;
  }
  if (index_out) {
    // The data file is already in place here, so the message says it was written.
    if (const Expected<void> moved = index_out->Commit(); !moved) {
      return Unexpected("The data file was written, but its verse index " + index_file.string() +
                        " could not be: " + moved.error());
    }
  }
  return {};
}

Expected<void> WriteDataFile(const std::filesystem::path& file, std::string_view bytes,
                             Overwrite overwrite) {
  DataFileWriter writer(file, overwrite);
  return writer.Commit(bytes);
}

Expected<void> WriteDataFileAndIndex(const std::filesystem::path& file, std::string_view bytes,
                                     std::string_view index, Overwrite overwrite) {
  DataFileWriter writer(file, overwrite);
  return writer.Commit(bytes, index);
}

}  // namespace quorel::mkdsf
