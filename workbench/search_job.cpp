// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/search_job.h"

#include <algorithm>
#include <utility>

#include "search/decimal_text.h"
#include "search/find_sink.h"
#include "search/window_operations.h"
#include "text/letter_counts.h"
#include "text/utf.h"

namespace quorel {

// The boxes a run reads, filled from the request; a refusal's sentence kept for the window; a
// stop asked for read where the run polls for Escape.
class SearchJob::RunWindow final : public WindowOperations {
 public:
  // The word goes in Text1 and the largest and smallest skip, as decimal text, in Text2 and Text3,
  // the boxes RunSearch reads.
  RunWindow(std::u16string word, const SearchRequest& request, std::stop_token stop)
      : stop_(std::move(stop)) {
    boxes_[static_cast<std::size_t>(Box::Text1)] = std::move(word);
    boxes_[static_cast<std::size_t>(Box::Text2)] = DecimalText(request.max_skip);
    boxes_[static_cast<std::size_t>(Box::Text3)] = DecimalText(request.min_skip);
  }

  std::u16string GetText(Box box) override { return boxes_[static_cast<std::size_t>(box)]; }
  void SetText(Box box, std::u16string_view text) override {
    // Writes to Text4 and Text5 are dropped; any other box keeps what the run sets.
    if (box != Box::Text4 && box != Box::Text5) {
      boxes_[static_cast<std::size_t>(box)] = std::u16string(text);
    }
  }
  void AppendText(Box, std::u16string_view) override {}
  void Repaint(Box) override {}
  int GetCheckState() override { return kUnchecked; }
  void ShowMessage(std::u16string_view text) override {
    message_ = QString::fromStdU16String(std::u16string(text));
  }
  void PumpEvents() override {}
  // The run's Escape polls are answered by the stop token, so Stop() or the destructor ends the
  // run at its next poll.
  bool IsEscapeDown() override { return stop_.stop_requested(); }
  bool WasEscapeSeen() override { return stop_.stop_requested(); }

  const QString& Message() const { return message_; }

 private:
  std::stop_token stop_;
  std::u16string boxes_[kBoxCount];
  QString message_;
};

// Keeps one word's finds in batches for the window and counts them against chance the way
// quorel-search --count does: each skip's start positions times the chance of one, summed in
// the order of the skips.
class SearchJob::Sink final : public FindSink {
 public:
  Sink(SearchJob& job, std::uint16_t word) : job_(job), word_(word) {}

  // The chance of one find is worked out once for each word, from the letter counts of the
  // searched range, with final forms folded or kept as the request says.
  void Begin(const Text& text, std::u16string_view target, TextRange searched) override {
    chance_ =
        LetterCounts(LettersIn(text.Letters(), searched),
                     job_.request_.fold_finals ? FinalForms::kFolded : FinalForms::kAsTheyStand)
            .ChanceOf(target);
  }
  // Finds gather in batches of 4096 before the lock is taken, so the mutex is taken once per batch
  // rather than once per find. Returning true lets the run go on.
  bool Take(const Find& find) override {
    batch_.push_back(WorkbenchFind{find.position, find.skip, word_});
    ++tally_.finds;
    if (batch_.size() >= kBatch) {
      Flush(0);
    }
    return true;
  }
  // Each skip adds its start positions times the chance of one find: for example, 1000 positions
  // at a chance of 0.0001 add 0.1.
  void SkipDone(std::int32_t skip, std::int64_t start_positions, std::size_t) override {
    tally_.expected += static_cast<double>(start_positions) * chance_;
    // With both directions the backward reading comes first: a magnitude is done at +skip.
    Flush(skip > 0 ? skip : 0);
  }

  void Flush(std::int32_t skip_done) {
    const std::lock_guard lock(job_.mutex_);
    job_.pending_.insert(job_.pending_.end(), batch_.begin(), batch_.end());
    job_.progress_.finds += static_cast<std::int64_t>(batch_.size());
    if (skip_done > 0) {
      job_.progress_.skip = skip_done;
      ++job_.progress_.skips_done;
    }
    batch_.clear();
  }
  const WordTally& Tally() const { return tally_; }

 private:
  static constexpr std::size_t kBatch = 4096;
  SearchJob& job_;
  std::uint16_t word_;
  double chance_ = 0;
  WordTally tally_;
  std::vector<WorkbenchFind> batch_;
};

// The total counts each magnitude once for every word. For example, skips 1..1000 with 3 words
// give 3000; a minimum above the maximum gives 0.
SearchJob::SearchJob(SearchRequest request) : request_(std::move(request)) {
  const std::int64_t skips =
      request_.max_skip >= request_.min_skip ? request_.max_skip - request_.min_skip + 1 : 0;
  progress_.skips_total = skips * static_cast<std::int64_t>(request_.words.size());
  // The thread starts last, once request_ and progress_ are set.
  thread_ = std::jthread([this](std::stop_token stop) { Run(std::move(stop)); });
}

// request_stop asks the run to end at its next poll; the jthread's destructor then joins the
// thread.
SearchJob::~SearchJob() {
  thread_.request_stop();
}

SearchProgress SearchJob::Progress() const {
  const std::lock_guard lock(mutex_);
  return progress_;
}

// taken_ marks how much of pending_ has already been handed out, so nothing is erased from the
// front at each call. For example, 10000 pending taken 4096 at a time give 4096, 4096 and then
// 1808, after which pending_ is cleared.
void SearchJob::TakeFinds(std::vector<WorkbenchFind>& into, std::size_t most) {
  const std::lock_guard lock(mutex_);
  const std::size_t count = std::min(most, pending_.size() - taken_);
  const auto first = pending_.begin() + static_cast<std::ptrdiff_t>(taken_);
  into.insert(into.end(), first, first + static_cast<std::ptrdiff_t>(count));
  taken_ += count;
  if (taken_ == pending_.size()) {
    pending_.clear();
    taken_ = 0;
  }
}

void SearchJob::Run(std::stop_token stop) {
  SearchOptions options;
  options.both_directions = request_.both_directions;
  options.fold_finals = request_.fold_finals;
  options.any_length = true;
  options.in = request_.range;
  for (std::size_t w = 0; w < request_.words.size(); ++w) {
    {
      const std::lock_guard lock(mutex_);
      progress_.word = static_cast<std::int64_t>(w);
    }
    RunWindow window(request_.words[w], request_, stop);
    Sink sink(*this, static_cast<std::uint16_t>(w));
    const RunOutcome outcome = RunSearch(window, request_.data_file, sink, options);
    // Hands over the finds of the last batch that no skip's end flushed, without counting a skip.
    sink.Flush(0);
    tallies_.push_back(sink.Tally());
    // The first word that is not searched to the end stops the loop; later words are left
    // unsearched, and the run's sentence is kept.
    if (outcome != RunOutcome::kDone) {
      outcome_ = outcome;
      failure_ = window.Message();
      break;
    }
  }
  // The release store publishes outcome_, failure_ and tallies_, which only this thread wrote, to
  // a reader that checks Finished() with acquire.
  finished_.store(true, std::memory_order_release);
}

}  // namespace quorel
