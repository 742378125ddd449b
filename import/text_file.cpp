// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_file.h"

#include <cstddef>
#include <limits>
#include <utility>

#include "text/letter_text.h"
#include "text_input.h"
#include "text_length.h"

namespace quorel::mkdsf {
namespace {

std::string NoLettersSentence(const std::string& input, const ConversionOptions& options) {
  if (options.form == TextForm::kMichiganClaremont) {
    return input +
           " holds no Michigan-Claremont letters ()BGDHWZX+YKLMNS(PCQR$T); "
           "nothing written";
  }
  return input +
         " holds no Hebrew letters; nothing written (for a text in the "
         "Michigan-Claremont transliteration, pass --mc)";
}

// Fits `letters` (`found` of them in the text called `input`) to the window's text length: a note
// on what the count means for the window, or the sentence that refuses the text.
Expected<void> JudgeLength(const std::string& input, const ConversionOptions& options,
                           bool truncate, std::string& letters, std::size_t found,
                           std::vector<std::string>& notes) {
  const std::string length = std::to_string(TEXT_LENGTH);
  switch (FitToTextLength(letters, truncate)) {
    case LengthVerdict::kComplete:
      return {};
    case LengthVerdict::kShort:
      notes.push_back("warning: " + std::to_string(found) + " letters, fewer than the " + length +
                      " of a complete text; the window leaves positions " +
                      std::to_string(found + 1) + " to " + length + " blank");
      return {};
    case LengthVerdict::kEmpty:
      return Unexpected(NoLettersSentence(input, options));
    case LengthVerdict::kLong:
      notes.push_back(LongTextNote(found));
      return {};
    case LengthVerdict::kTruncated:
      notes.push_back(input + " holds " + std::to_string(found) + " letters; only the first " +
                      length + " are written");
      return {};
  }
  return Unexpected(std::string("the letter count could not be judged"));
}

}  // namespace

Expected<ConvertedTextFile> ConvertTextFile(const std::string& input,
                                            const ConversionOptions& options, bool truncate,
                                            ImportProgress* progress) {
  // With --truncate, one letter more than the window reads tells a text to cut; else every
  // letter is kept, the input's size being bounded.
  TextConverter converter(options, truncate ? static_cast<std::size_t>(TEXT_LENGTH) + 1
                                            : std::numeric_limits<std::size_t>::max());
  if (Expected<void> converted = ConvertInput(input, converter, progress); !converted) {
    return Unexpected(std::move(converted).error());
  }
  ConvertedTextFile text;
  text.letters = std::move(converter.Letters());
  if (Expected<void> judged = JudgeLength(InputName(input), options, truncate, text.letters,
                                          converter.LetterCount(), text.notes);
      !judged) {
    return Unexpected(std::move(judged).error());
  }
  const VerseCollector& verses = converter.Verses();
  if (!verses.Note().empty()) {
    text.notes.push_back("warning: " + verses.Note());
    text.verse_note = verses.Note();
  }
  text.index = VerseIndexText(converter.Verses().Verses(), text.letters.size());
  return text;
}

}  // namespace quorel::mkdsf
