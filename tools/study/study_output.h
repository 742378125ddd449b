// SPDX-License-Identifier: GPL-3.0-or-later
// How quorel-study writes a result or a part: whole, flushed, and a failed write (a full disk, a
// closed pipe) said as such, with errno set.
#pragma once

#include <string>

namespace quorel {

// Writes `text` to stdout; false if it could not be written in full.
bool WriteStdout(const std::string& text);

// Writes `text` as the file `file`; false if it could not be written in full.
bool WriteFile(const std::string& file, const std::string& text);

}  // namespace quorel
