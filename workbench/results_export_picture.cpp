// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/results_export_picture.h"

#include <QFile>
#include <QString>
#include <optional>

#include "matrix_draw/matrix_export.h"
#include "plot/plot_drawing.h"
#include "support/output_file.h"
#include "support/picture_format.h"

namespace quorel {
namespace {

// The format the name asks for, or the sentence that says it asks for none.
Expected<PictureFormat> FormatOf(const std::filesystem::path& file) {
  // Only the file name is judged, not the folder.
  const std::string name = file.filename().string();
  if (const std::optional<std::string> refused = PlotNameRefusal(name)) {
    return Unexpected(*refused);
  }
  // The dereference relies on PlotNameRefusal returning nothing only for a name that
  // PictureFormatOf gives a format.
  return *PictureFormatOf(name);
}

}  // namespace

Expected<void> ExportMatrixFile(const std::filesystem::path& file, const Matrix& matrix,
                                const std::string& summary, const PictureNotes& notes) {
  const Expected<PictureFormat> format = FormatOf(file);
  if (!format) {
    return Unexpected(format.error());
  }
  // The summary goes first and the caller's notes follow: notes {a, b} become {summary, a, b}.
  PictureNotes all = {QString::fromStdString(summary)};
  all.insert(all.end(), notes.begin(), notes.end());
  const Expected<void, QString> saved =
      SaveMatrixPicture(matrix, *format, QFile::decodeName(file.c_str()), all);
  if (!saved) {
    // The QString error is turned into a std::string, so both exports return the same Expected
    // type.
    return Unexpected(saved.error().toStdString());
  }
  return {};
}

Expected<void> ExportHistogramFile(const std::filesystem::path& file, StudyPlot plot,
                                   const std::string& summary) {
  const Expected<PictureFormat> format = FormatOf(file);
  if (!format) {
    return Unexpected(format.error());
  }
  // `plot` is taken by value, so putting the summary first in its caption leaves the caller's plot
  // untouched.
  plot.caption.insert(plot.caption.begin(), summary);
  // The picture is made in memory first, so a failure to draw writes nothing; only finished bytes
  // reach WriteOutputFile.
  const Expected<std::string> bytes = StudyPlotBytes(plot, *format);
  if (!bytes) {
    return Unexpected(bytes.error());
  }
  return WriteOutputFile(file, *bytes, Overwrite::kReplace);
}

}  // namespace quorel
