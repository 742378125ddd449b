// SPDX-License-Identifier: GPL-3.0-or-later
// A program started with standard input, output or error closed (`>&-`, `2>&-`) would hand that
// descriptor's number to the next file it opens, and then write its messages or its results into
// that file: a data file or a picture would take a warning meant for the screen.
#pragma once

namespace quorel {

// Gives each closed standard stream a descriptor of its own on which every read or write fails
// with EBADF, so that no file takes its number and a write to it fails as writing to a closed
// stream does. Call first in main, before anything opens a file.
void HoldClosedStandardStreams();

// Whether standard output can take a write: false when it was closed (or is open for reading
// only), so that a long run can be refused before it starts.
bool StandardOutputWritable();

// The cause of a failed write to a standard stream, as a message names it: "it is closed" for
// EBADF, else the system's words.
const char* WriteFailureCause(int error);

}  // namespace quorel
