// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the window has a graphical display to open on, asked before the toolkit starts: the
// toolkit itself would abort with a plugin error where there is none.
#pragma once

#include "support/expected.h"

namespace quorel {

// Fails, with the sentence to print, when there is no display to open the window on. A platform
// chosen through QT_QPA_PLATFORM (the tests' offscreen platform among them) other than xcb is
// left to the toolkit.
Expected<void> CheckDisplay();

}  // namespace quorel
