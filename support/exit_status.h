// SPDX-License-Identifier: GPL-3.0-or-later
// The exit statuses of every command-line program (quorel-search, quorel-matrix, quorel-mkdsf,
// quorel-study): one number for each outcome, whichever program ends with it, so a script reads
// them all alike.
#pragma once

namespace quorel {

// The whole run was done: the search searched, the file or the matrix written, the study
// complete.
inline constexpr int kExitDone = 0;
// What was asked was refused, and nothing was done: a word that cannot be searched, a find that
// is not in the text, an input that cannot be read or converted, an option out of its place.
inline constexpr int kExitRefused = 1;
// A usage error (said in one line), or the data file, a list or a text could not be loaded.
inline constexpr int kExitUsage = 2;
// The output was not written: standard output, an output file or a picture could not be
// written, or its name was refused (it exists, is a link or a folder, or is a file the run
// reads).
inline constexpr int kExitNotWritten = 3;
// The result was written but is not complete: merged parts of a study lack controls.
inline constexpr int kExitIncomplete = 4;
// Stopped by Ctrl-C (128 + SIGINT): what was done so far is reported as such, never as complete.
inline constexpr int kExitInterrupted = 130;

}  // namespace quorel
