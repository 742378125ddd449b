// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/study/distance_text.h"

#include "study/perturbed_family.h"
#include "text/hebrew_letters.h"
#include "text/searched_text.h"
#include "tools/study/study_run.h"

namespace quorel {

DistanceText LoadDistanceText(const std::string& data, std::string_view in) {
  // "holds no letters" as every other study says it.
  const Expected<SearchedText> searched =
      LoadSearchedText(data, in, {.empty = EmptyText::kRefusedByName});
  // A failed load becomes StudyFailure carrying the loader's own message, with kExitUsage.
  if (!searched) {
    throw StudyFailure{searched.error(), kExitUsage};
  }
  DistanceText text;
  // Final forms are folded here, and DistanceWord folds them too, so the words and the text are
  // searched in the same alphabet.
  text.letters = FoldFinals(searched->Letters());
  text.counts = StudyLetterCounts(text.letters);
  // range.first is the file position of the first studied letter. Callers subtract 1 from it to
  // shift 0-based member positions into the file's numbering.
  text.first_position = searched->range.first;
  return text;
}

std::u16string DistanceWord(const std::string& typed) {
  std::u16string word = FoldFinals(PrepareStudyWord(typed));
  // The static_assert ties the "3 letters" in the message to kShortestPerturbedWord. Changing the
  // constant stops the build until the message is changed to match.
  static_assert(kShortestPerturbedWord == 3, "the message below names the shortest word");
  if (word.size() < static_cast<std::size_t>(kShortestPerturbedWord)) {
    std::string message;
    message.append(typed).append(
        ": shorter than 3 letters; the perturbations move a word's last three letters");
    throw StudyFailure{message, kExitRefused};
  }
  return word;
}

}  // namespace quorel
