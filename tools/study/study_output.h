// SPDX-License-Identifier: GPL-3.0-or-later
// How quorel-study writes a result to stdout: whole, flushed, and a failed write (a full disk, a
// closed pipe) said as such, with errno set. Files are written through OutputFile.
#pragma once

#include <string>

namespace quorel {

// Writes `text` to stdout; false if it could not be written in full.
bool WriteStdout(const std::string& text);

}  // namespace quorel
