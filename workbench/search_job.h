// SPDX-License-Identifier: GPL-3.0-or-later
// The workbench's search, run off the window's thread: the same run as quorel-search (RunSearch)
// for each word in turn, its finds handed over in batches, its progress readable at any time,
// and what chance alone would give counted as quorel-search --count counts it.
#pragma once

#include <QString>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "search/search_run.h"

namespace quorel {

// One find of the table, kept small so that ten million fit: the word is an index into the
// search's words.
struct WorkbenchFind {
  std::int32_t position = 0;  // 1-based, the word's first letter
  std::int32_t skip = 0;      // negative for a word read backwards
  std::uint16_t word = 0;
};

struct SearchRequest {
  std::filesystem::path data_file;
  std::vector<std::u16string> words;  // prepared, the key word first
  std::string range;                  // as --in takes it; empty: the whole text
  std::int64_t min_skip = 1;
  std::int64_t max_skip = 1;
  bool both_directions = false;
  bool fold_finals = false;
};

// What one word's run came to: its finds and the number expected by chance over the skips it
// searched (the sum of --count's rows, in their order).
struct WordTally {
  std::int64_t finds = 0;
  double expected = 0;
};

struct SearchProgress {
  std::int64_t word = 0;        // the word being searched, from 0
  std::int64_t skip = 0;        // the skip magnitude last searched, 0 before the first
  std::int64_t skips_done = 0;  // of every word's skips, both directions counted once
  std::int64_t skips_total = 0;
  std::int64_t finds = 0;  // so far, every word
};

class SearchJob {
 public:
  // Starts the search at once on a thread of its own.
  explicit SearchJob(SearchRequest request);
  // Stops the search, if it still runs, and waits for its thread.
  ~SearchJob();
  SearchJob(const SearchJob&) = delete;
  SearchJob& operator=(const SearchJob&) = delete;

  // Asks the search to stop after the find or skip it is at.
  void Stop() { thread_.request_stop(); }
  bool Finished() const { return finished_.load(std::memory_order_acquire); }
  SearchProgress Progress() const;
  // Appends the finds made since the last call to `into`, in the run's order, at most `most`
  // of them, so that the window takes them in pieces it handles between two input events.
  void TakeFinds(std::vector<WorkbenchFind>& into, std::size_t most);

  // Once Finished(): how the last run ended (kDone when every word's every skip was searched),
  // the sentence of a refusal or failure, and each word's tally.
  RunOutcome Outcome() const { return outcome_; }
  const QString& Failure() const { return failure_; }
  const std::vector<WordTally>& Tallies() const { return tallies_; }
  const SearchRequest& Request() const { return request_; }

 private:
  class Sink;
  class RunWindow;
  void Run(std::stop_token stop);

  SearchRequest request_;
  mutable std::mutex mutex_;
  std::vector<WorkbenchFind> pending_;  // under mutex_
  std::size_t taken_ = 0;               // of pending_, under mutex_
  SearchProgress progress_;             // under mutex_
  RunOutcome outcome_ = RunOutcome::kDone;
  QString failure_;
  std::vector<WordTally> tallies_;
  std::atomic<bool> finished_{false};
  std::jthread thread_;  // last: it starts once everything it reads is made
};

}  // namespace quorel
