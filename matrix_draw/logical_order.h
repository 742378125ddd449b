// SPDX-License-Identifier: GPL-3.0-or-later
// Lines that mix Hebrew with numbers and Latin words, shown in the order in which they are
// written. Left alone, a display takes the paragraph's direction from its first letter and lets
// a number beside a Hebrew word join the word's right-to-left run: "סיני: 1 in the matrix" then
// reads "in the matrix 1 :סיני" or "1 :סיני in the matrix".
#pragma once

#include <QString>

namespace quorel {

// Each line of `text` that holds Hebrew made a left-to-right paragraph (a left-to-right mark in
// front) with every run of Hebrew words isolated (U+2067 ... U+2069), so that the numbers and
// words around a run keep their places; lines without Hebrew are left as they are.
QString InLogicalOrder(const QString& text);

// `text` without the marks InLogicalOrder adds: what was written.
QString WithoutOrderMarks(QString text);

}  // namespace quorel
