// SPDX-License-Identifier: GPL-3.0-or-later
// A study written down before it is run: a TOML file of the study's keys, which
// `quorel-study run STUDY` runs and each command's --write-study writes.
//
//   kind = "count"            count, pair, pairs or cluster
//   words = ["חופש"]          count: one word; pair: two; cluster: the key word, then the others
//   skips = [1, 30480]        count and pair: the smallest and largest skip
//   both = false              count and cluster: read the (key) word backwards too
//   also_skips = [2, 1000]    cluster: the other words' smallest and largest |skip|
//   top = 10                  cluster: how many of the best clusters to show
//   fold_finals = false       count and pair
//   controls = 1000           control texts (pairs: random re-pairings)
//   seed = 1                 a seed of 2^63 or more, which TOML cannot hold, in quotes
//   control_kind = "letters"  count and pair: letters or verses
//   list = "pairs.txt"        pairs: the list of pairs
//   text = "Quorel.DSF"       the data file; beside the study file when absent
//   text_sha256 = "…"         when given, a text with another digest is refused
//   control_data = ["b.DSF"]  count, pair and pairs: other real texts studied beside the text
//   in = "Genesis"            a range of the text's verses, studied as a text of its own
//
// Relative paths are read from the study file's folder. A key not given has the command line's
// default.
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/expected.h"

namespace quorel {

struct StudyKeys {
  std::string kind;
  std::optional<std::vector<std::string>> words;
  std::optional<std::pair<std::int64_t, std::int64_t>> skips;
  std::optional<bool> both;
  std::optional<std::pair<std::int64_t, std::int64_t>> also_skips;
  std::optional<std::int64_t> top;
  std::optional<bool> fold_finals;
  std::optional<std::int64_t> controls;
  std::optional<std::uint64_t> seed;
  std::optional<std::string> control_kind;
  std::optional<std::string> list;
  std::optional<std::string> text;
  std::optional<std::string> text_sha256;
  std::optional<std::vector<std::string>> control_data;
  std::optional<std::string> in;
  std::map<std::string, int> lines;  // the line of each key given
};

// Reads a study file's keys: a misspelt or unknown key, a wrong type or a missing `kind` is
// refused in one sentence naming the key and its line.
Expected<StudyKeys> ParseStudyKeys(const std::string& toml, const std::string& name);

// The refusal of a key that the study's kind has no use for, or lacks: "FILE line N: ...".
std::string KeyRefusal(const std::string& file, const StudyKeys& keys, const std::string& key,
                       const std::string& why);

// The keys as a study file's text, each key given written; ParseStudyKeys reads it back.
std::string StudyFileText(const StudyKeys& keys);

// The largest seed a TOML integer holds, 2^63 - 1; a larger one is written in quotes.
inline constexpr std::uint64_t kLargestTomlSeed = std::numeric_limits<std::int64_t>::max();

}  // namespace quorel
