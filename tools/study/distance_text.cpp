// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/study/distance_text.h"

#include "study/perturbed_family.h"
#include "text/hebrew_letters.h"
#include "text/letter_text.h"
#include "text/text_range.h"
#include "tools/study/study_run.h"

namespace quorel {

DistanceText LoadDistanceText(const std::string& data, std::string_view in) {
  const Expected<Text> loaded = LoadText(data);
  if (!loaded) {
    throw StudyFailure{loaded.error(), kExitUsage};
  }
  if (loaded->FileLength() == 0) {
    throw StudyFailure{data + " holds no letters", kExitUsage};  // as every other study says
  }
  const Expected<TextRange> range = in.empty()
                                        ? Expected<TextRange>(WholeText(loaded->FileLength()))
                                        : FindTextRange(data, loaded->FileLength(), in);
  if (!range) {
    throw StudyFailure{range.error(), kExitUsage};
  }
  DistanceText text;
  text.letters = FoldFinals(LettersIn(loaded->FileLetters(), *range));
  text.counts = StudyLetterCounts(text.letters);
  text.first_position = range->first;
  return text;
}

std::u16string DistanceWord(const std::string& typed) {
  std::u16string word = FoldFinals(PrepareStudyWord(typed));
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
