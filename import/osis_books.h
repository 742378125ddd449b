// SPDX-License-Identifier: GPL-3.0-or-later
// The books of the Hebrew Bible as OSIS names them, in the order of the Hebrew canon, with the
// names the verse index gives them (no blank inside a name).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/expected.h"
#include "text/verse_index.h"

namespace quorel::mkdsf {

struct OsisBook {
  std::string_view osis_id;  // "Gen", as in <verse osisID="Gen.1.1"> and the file Gen.xml
  std::string_view name;     // "Genesis", as the verse index writes it
};

// Genesis to Deuteronomy, Joshua, Judges, Samuel, Kings, Isaiah, Jeremiah, Ezekiel, the twelve,
// Psalms, Proverbs, Job, the five scrolls, Daniel, Ezra, Nehemiah, Chronicles.
const std::vector<OsisBook>& HebrewBibleBooks();

// The book of an OSIS id; none for an id that is no book of the Hebrew Bible.
std::optional<OsisBook> BookOfOsisId(std::string_view osis_id);

// The verse that an osisID such as "Gen.1.1" names: a book of the Hebrew Bible, then a chapter
// and a verse number, each ASCII digits from 1 to kLargestReferenceNumber. A failure is the rest
// of a sentence that says what is wrong with it ("the verse id \"Ruth.1.0\" has the verse
// number 0, ...").
Expected<Verse> VerseOfOsisId(std::string_view osis_id);

// The books that `selection` names, by their index names: "Genesis-Deuteronomy" (a run, in the
// canon's order), "Ruth,Esther" (a list) or both mixed. A failure is one sentence: the list is
// empty, or names the part that is no book.
Expected<std::vector<std::string>> SelectBooks(std::string_view selection);

}  // namespace quorel::mkdsf
