// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/matrix_request.h"

#include "search/target_word.h"
#include "support/plain_numbers.h"
#include "text/utf.h"

namespace quorel {
namespace {

// "WORD must be ...", naming the character that is not a Hebrew letter when there is one.
std::string NotAMatrixWord(const std::string& what, const std::string& typed) {
  // With `what` "WORD must be": WORD must be 2 or more Hebrew letters, not "x".
  std::string sentence = what + " 2 or more Hebrew letters, not \"" + typed + "\"";
  const std::string culprit = NotHebrewCharacter(Utf8ToUtf16(typed));
  // An empty culprit leaves out the parenthesis, so the sentence names no character.
  if (!culprit.empty()) {
    sentence += " (" + culprit + " is not a Hebrew letter)";
  }
  return sentence;
}

Expected<void> ChooseRowWidth(const TypedMatrixFind& typed, MatrixRequest& request) {
  // --split is tested first and so wins over --width; with neither, row_width keeps its default.
  if (typed.split) {
    request.row_width = SplitRowWidth(typed.skip, *typed.split);
    // Only the width derived from --split is checked against kMinRowWidth here.
    if (request.row_width < kMinRowWidth) {
      return Unexpected("--split " + std::to_string(*typed.split) + " would give rows of " +
                        CountOf(request.row_width, "letter") + "; rows need at least " +
                        std::to_string(kMinRowWidth));
    }
  } else if (typed.width) {
    request.row_width = *typed.width;
  }
  return {};
}

}  // namespace

Expected<MatrixRequest> MakeMatrixRequest(const TypedMatrixFind& typed) {
  MatrixRequest request;
  request.word = PrepareMatrixWord(Utf8ToUtf16(typed.word));
  // PrepareMatrixWord gives an empty word when it refuses the typed one.
  if (request.word.empty()) {
    return Unexpected(NotAMatrixWord("WORD must be", typed.word));
  }
  if (typed.skip == 0) {
    return Unexpected("SKIP must not be 0");
  }
  // The find: skip, position, and the prepared word's length in letters.
  request.find = {typed.skip, typed.position, static_cast<std::int32_t>(request.word.size())};
  if (Expected<void> width = ChooseRowWidth(typed, request); !width) {
    return Unexpected(width.error());
  }
  request.margin_rows = typed.rows;
  // The count is checked before any --also word is prepared.
  if (typed.also.size() > kMaxOtherWords) {
    return Unexpected("at most " + std::to_string(kMaxOtherWords) +
                      " words can be given with --also");
  }
  // Words are prepared in the order given; the first one refused ends the request with its
  // sentence.
  for (const std::string& also : typed.also) {
    std::u16string word = PrepareMatrixWord(Utf8ToUtf16(also));
    if (word.empty()) {
      return Unexpected(NotAMatrixWord("--also needs", also));
    }
    request.other_words.push_back(std::move(word));
  }
  return request;
}

}  // namespace quorel
