// SPDX-License-Identifier: GPL-3.0-or-later
// The workbench's pictures exported: the matrix of a find and the histogram of "Is it chance?",
// as SVG, PNG or PDF by the name's ending, drawn by the same code as quorel-matrix and
// quorel-study --plot. Each keeps the summary line above the results, which says how many finds
// chance alone would give, so that a picture never travels without it. Written whole or not at
// all; a failure is one sentence.
#pragma once

#include <filesystem>
#include <string>

#include "matrix/matrix.h"
#include "matrix_draw/matrix_picture.h"
#include "plot/study_plot.h"
#include "support/expected.h"

namespace quorel {

// The matrix's picture, `summary` the first note under its legend and `notes` after it.
Expected<void> ExportMatrixFile(const std::filesystem::path& file, const Matrix& matrix,
                                const std::string& summary, const PictureNotes& notes = {});

// The study's histogram, `summary` the first line of its caption.
Expected<void> ExportHistogramFile(const std::filesystem::path& file, StudyPlot plot,
                                   const std::string& summary);

}  // namespace quorel
