// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/search_run.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "scan/directional_scanner.h"
#include "scan/scanner.h"
#include "search/decimal_text.h"
#include "search/find.h"
#include "search/result_box_sink.h"
#include "search/skip_range.h"
#include "search/target_word.h"
#include "text/hebrew_letters.h"
#include "text/letter_counts.h"
#include "text/letter_text.h"
#include "text/searched_text.h"
#include "text/utf.h"

namespace quorel {
namespace {

// The finds of one signed skip, from the scan the run's options call for: the window's forward
// scan, or the scan of both directions.
class RunScan {
 public:
  RunScan(std::u16string_view letters, std::u16string_view target, bool both_directions) {
    if (both_directions) {
      directional_.emplace(letters, target);
    } else {
      forward_.emplace(letters, target);
    }
  }

  void FindsAtSkip(std::int32_t skip, std::vector<std::int32_t>& finds) const {
    if (directional_) {
      directional_->FindsAtSkip(skip, finds);
    } else {
      forward_->FindsAtSkip(skip, finds);
    }
  }

 private:
  std::optional<Scanner> forward_;
  std::optional<DirectionalScanner> directional_;
};

// The signed skips tried for skip `magnitude` of the range, in the order of their finds: the
// backward reading first.
std::vector<std::int32_t> SignedSkips(std::int32_t magnitude, bool both_directions) {
  if (both_directions) {
    return {static_cast<std::int32_t>(-magnitude), magnitude};
  }
  return {magnitude};
}

// Tries every skip of the range; returns how the loop ended. Only the letters at `searched` are
// scanned; a find's position is then moved back to the whole text's.
RunOutcome ScanSkipRange(WindowOperations& window, const Text& text, TextRange searched,
                         const std::u16string& target, const SkipRange& range,
                         const SearchOptions& options, FindSink& sink) {
  const std::u16string_view letters = LettersIn(text.Letters(), searched);
  const auto offset = static_cast<std::int32_t>(searched.first - 1);
  const std::int64_t scanned_letters = std::min(searched.last, text.FileLength()) - offset;
  // Folding reads a copy of the letters; the views go on reading `text` itself.
  const std::u16string folded = options.fold_finals ? FoldFinals(letters) : std::u16string();
  const RunScan scan(options.fold_finals ? std::u16string_view(folded) : letters, target,
                     options.both_directions);
  const auto target_len = static_cast<std::int64_t>(target.size());
  std::vector<std::int32_t> finds;
  for (std::int32_t skip = range.MinSkip; skip <= range.MaxSkip; ++skip) {
    window.SetText(Box::Text5, DecimalText(skip));
    window.Repaint(Box::Text5);
    window.PumpEvents();
    if (window.IsWindowGone()) {
      return RunOutcome::kWindowGone;
    }
    if (window.IsEscapeDown()) {
      return RunOutcome::kAborted;
    }
    for (const std::int32_t signed_skip : SignedSkips(skip, options.both_directions)) {
      scan.FindsAtSkip(signed_skip, finds);
      for (const std::int32_t position : finds) {
        if (!sink.Take(Find{signed_skip, position + offset, target_len})) {
          return sink.Failed() ? RunOutcome::kOutputFailed : RunOutcome::kResultBoxFull;
        }
        window.Repaint(Box::Text4);
        if (window.IsWindowGone()) {
          return RunOutcome::kWindowGone;
        }
        if (window.WasEscapeSeen()) {
          return RunOutcome::kAborted;
        }
      }
      sink.SkipDone(signed_skip, StartPositions(scanned_letters, target_len, signed_skip),
                    finds.size());
      if (sink.Failed()) {
        return RunOutcome::kOutputFailed;
      }
    }
  }
  return RunOutcome::kDone;
}

// The window reads TEXT_LENGTH positions, an empty file among them; the scripts a text of its
// own length with at least one letter.
SearchedTextRules RulesOf(const SearchOptions& options) {
  if (options.any_length) {
    return {.length = TextLength::kAny, .empty = EmptyText::kRefused};
  }
  return {.length = TextLength::kWindow, .empty = EmptyText::kLoaded};
}

}  // namespace

std::u16string_view StatusWord(RunOutcome outcome) {
  switch (outcome) {
    case RunOutcome::kDone:
      return u"Done.";
    case RunOutcome::kAborted:
    case RunOutcome::kResultBoxFull:
      return u"Aborted.";
    case RunOutcome::kOutputFailed:
    case RunOutcome::kTargetRefused:
    case RunOutcome::kLoadFailed:
    case RunOutcome::kSkipsRefused:
    case RunOutcome::kWindowGone:
      break;
  }
  return {};
}

RunOutcome RunSearch(WindowOperations& window, const std::filesystem::path& data_file,
                     FindSink& sink, const SearchOptions& options) {
  window.Aborted = false;
  window.SetText(Box::Text4, u"");
  window.Repaint(Box::Text4);

  const Expected<SearchedText> loaded = LoadSearchedText(data_file, options.in, RulesOf(options));
  if (!loaded) {
    window.ShowMessage(Utf8ToUtf16(loaded.error()));
    return RunOutcome::kLoadFailed;
  }
  const Text& text = loaded->text;
  const TextRange searched = loaded->range;
  const TextRange letters{searched.first, std::min(searched.last, text.FileLength())};
  SkipRange range;
  if (options.CorrectsNoSkip()) {
    const Expected<SkipRange> checked = ReadCheckedSkipRange(window, letters.Length());
    if (!checked) {
      window.ShowMessage(Utf8ToUtf16(checked.error()));
      return RunOutcome::kSkipsRefused;
    }
    range = *checked;
  } else {
    range = ReadSkipRange(window, SkipLimit(searched.Length()));
  }
  const std::optional<std::u16string> target = PrepareTarget(window);
  if (!target) {
    return RunOutcome::kTargetRefused;
  }

  sink.Begin(text, *target, letters);
  const RunOutcome outcome = ScanSkipRange(window, text, searched, *target, range, options, sink);
  if (StatusWord(outcome).empty()) {
    return outcome;
  }
  // The status step; the window shows the word once the run has returned.
  window.Aborted = outcome != RunOutcome::kDone;
  window.SetText(Box::Text5, StatusWord(outcome));
  window.Aborted = false;
  return outcome;
}

RunOutcome Command1_Click(WindowOperations& window, const std::filesystem::path& data_file) {
  ResultBoxSink sink(window);
  return RunSearch(window, data_file, sink);
}

RunOutcome Command1_Click(WindowOperations& window) {
  return Command1_Click(window, std::filesystem::path(kDataFileName));
}

}  // namespace quorel
