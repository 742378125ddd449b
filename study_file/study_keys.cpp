// SPDX-License-Identifier: GPL-3.0-or-later
#include "study_file/study_keys.h"

#include <charconv>

#include <toml++/toml.h>

namespace quorel {
namespace {

using Reader = Expected<void> (*)(StudyKeys&, const toml::node&);

Expected<void> Wrong(const char* wanted) {
  return Unexpected(std::string("must be ") + wanted);
}

// The type is checked before anything is assigned, so on a wrong type `into` keeps what it held
// and only the failure is returned.
Expected<void> ReadText(std::optional<std::string>& into, const toml::node& node) {
  if (!node.is_string()) {
    return Wrong("a string in quotes");
  }
  into = *node.value<std::string>();
  return {};
}

Expected<void> ReadBool(std::optional<bool>& into, const toml::node& node) {
  if (!node.is_boolean()) {
    return Wrong("true or false");
  }
  into = *node.value<bool>();
  return {};
}

// No range is checked here: `top = -5` is read as -5.
Expected<void> ReadWhole(std::optional<std::int64_t>& into, const toml::node& node) {
  if (!node.is_integer()) {
    return Wrong("a whole number");
  }
  into = *node.value<std::int64_t>();
  return {};
}

// A seed: a whole number of 0 or more, or, for one of 2^63 or more, its digits in quotes.
Expected<void> ReadSeed(std::optional<std::uint64_t>& into, const toml::node& node) {
  // TOML integers are signed 64-bit, so a quoted string is the only way to write 2^63 or more. A
  // negative integer is refused rather than turned into a large unsigned seed.
  if (node.is_integer()) {
    const std::int64_t seed = *node.value<std::int64_t>();
    if (seed < 0) {
      return Wrong("a whole number of 0 or more");
    }
    // Because the seed is known to be 0 or more here, the cast keeps its value.
    into = static_cast<std::uint64_t>(seed);
    return {};
  }
  // A node of any other type gives no string, so `digits` is empty and the refusal below follows.
  const std::optional<std::string> digits = node.value<std::string>();
  std::uint64_t seed = 0;
  // The digit check refuses what from_chars would stop short of: "12x" would otherwise be read as
  // 12. from_chars then refuses a value above 2^64 - 1, so "18446744073709551615" is read and
  // "18446744073709551616" is refused.
  if (!digits || digits->empty() || digits->find_first_not_of("0123456789") != std::string::npos ||
      std::from_chars(digits->data(), digits->data() + digits->size(), seed).ec != std::errc()) {
    return Wrong("a whole number");
  }
  into = seed;
  return {};
}

// Unlike a list of paths, the list of words must not be empty. How many words a kind needs is
// checked later, by WordsOfStudy and ClusterWordsOfStudy.
Expected<void> ReadWords(StudyKeys& keys, const toml::node& node) {
  const toml::array* words = node.as_array();
  if (words == nullptr || words->empty() || !words->is_homogeneous(toml::node_type::string)) {
    return Wrong("a list of words in quotes, such as [\"חופש\"]");
  }
  // Each call starts from an empty list, so the words are exactly the ones in this array.
  keys.words.emplace();
  for (const toml::node& word : *words) {
    // value<std::string>() always has a value here, because the array was checked to hold only
    // strings.
    keys.words->push_back(*word.value<std::string>());
  }
  return {};
}

// The names are kept exactly as written. They are not resolved from the study's folder, and
// nothing checks here that they exist.
Expected<void> ReadPaths(std::optional<std::vector<std::string>>& into, const toml::node& node) {
  const toml::array* paths = node.as_array();
  if (paths == nullptr || !paths->is_homogeneous(toml::node_type::string)) {
    return Wrong("a list of file names in quotes, such as [\"leningrad.DSF\"]");
  }
  into.emplace();
  for (const toml::node& path : *paths) {
    into->push_back(*path.value<std::string>());
  }
  return {};
}

Expected<void> ReadSkipPair(std::optional<std::pair<std::int64_t, std::int64_t>>& into,
                            const toml::node& node) {
  const toml::array* skips = node.as_array();
  // This takes exactly two integers, so [5], [1, 2, 3] and [1, "2"] are refused. MIN <= MAX is not
  // checked here.
  if (skips == nullptr || skips->size() != 2 || !skips->is_homogeneous(toml::node_type::integer)) {
    return Wrong("[MIN, MAX], two whole numbers");
  }
  into = {*(*skips)[0].value<std::int64_t>(), *(*skips)[1].value<std::int64_t>()};
  return {};
}

// Built once, on first use. Each key a study may give needs an entry here, a line in
// StudyFileText, and an entry in RefuseUnusedKeys for any kind that has no use for it.
const std::map<std::string, Reader>& Readers() {
  static const std::map<std::string, Reader> readers = {
      {"kind",
       [](StudyKeys& k, const toml::node& n) {
         // `kind` is a plain string, not optional. A value of the wrong type therefore leaves it
         // empty, but the failure is still returned and stops the parse.
         std::optional<std::string> kind;
         Expected<void> read = ReadText(kind, n);
         k.kind = kind.value_or("");
         return read;
       }},
      {"words", ReadWords},
      {"skips", [](StudyKeys& k, const toml::node& n) { return ReadSkipPair(k.skips, n); }},
      {"also_skips",
       [](StudyKeys& k, const toml::node& n) { return ReadSkipPair(k.also_skips, n); }},
      {"top", [](StudyKeys& k, const toml::node& n) { return ReadWhole(k.top, n); }},
      {"both", [](StudyKeys& k, const toml::node& n) { return ReadBool(k.both, n); }},
      {"fold_finals", [](StudyKeys& k, const toml::node& n) { return ReadBool(k.fold_finals, n); }},
      {"controls", [](StudyKeys& k, const toml::node& n) { return ReadWhole(k.controls, n); }},
      {"seed", [](StudyKeys& k, const toml::node& n) { return ReadSeed(k.seed, n); }},
      {"control_kind",
       [](StudyKeys& k, const toml::node& n) { return ReadText(k.control_kind, n); }},
      {"list", [](StudyKeys& k, const toml::node& n) { return ReadText(k.list, n); }},
      {"text", [](StudyKeys& k, const toml::node& n) { return ReadText(k.text, n); }},
      {"text_sha256", [](StudyKeys& k, const toml::node& n) { return ReadText(k.text_sha256, n); }},
      {"control_data",
       [](StudyKeys& k, const toml::node& n) { return ReadPaths(k.control_data, n); }},
      {"in", [](StudyKeys& k, const toml::node& n) { return ReadText(k.in, n); }},
  };
  return readers;
}

// The map keeps its keys sorted, so the names come out alphabetically: "also_skips, both,
// control_data, ...".
std::string KeyNames() {
  std::string names;
  for (const auto& [name, reader] : Readers()) {
    names += (names.empty() ? "" : ", ") + name;
  }
  return names;
}

}  // namespace

Expected<StudyKeys> ParseStudyKeys(const std::string& toml, const std::string& name) {
  toml::table table;
  try {
    // A syntax error anywhere refuses the whole file before any key is read. The line comes from
    // the error's source position.
    table = toml::parse(toml, name);
  } catch (const toml::parse_error& error) {
    return Unexpected(name + " line " + std::to_string(error.source().begin.line) +
                      " is not TOML: " + std::string(error.description()));
  }
  StudyKeys keys;
  // Only top-level keys are walked. A table such as [extra] is a key too: it is refused as
  // unknown, or by its reader when its name is a known key.
  for (const auto& [key, node] : table) {
    const std::string word(key.str());
    const int line = static_cast<int>(key.source().begin.line);
    const auto reader = Readers().find(word);
    if (reader == Readers().end()) {
      return Unexpected(name + " line " + std::to_string(line) + ": \"" + word +
                        "\" is not a key of a study (the keys are " + KeyNames() + ")");
    }
    // The first key that fails ends the parse, and later keys are not looked at.
    if (const Expected<void> read = reader->second(keys, node); !read) {
      return Unexpected(name + " line " + std::to_string(line) + ": \"" + word + "\" " +
                        read.error());
    }
    // Only keys that were read correctly get a line. RefuseUnusedKeys and the check for `kind`
    // below use this map to tell a given key from an absent one.
    keys.lines[word] = line;
  }
  // A key that is missing has no line, so this message names only the file. Any string passes here
  // as a kind, `kind = "foo"` included.
  if (keys.lines.count("kind") == 0) {
    return Unexpected(name + ": the key \"kind\" is missing (count, pair, pairs or cluster)");
  }
  return keys;
}

std::string KeyRefusal(const std::string& file, const StudyKeys& keys, const std::string& key,
                       const std::string& why) {
  // A key never given has no line, so " line N" is dropped. KeyRefusal("s.toml", keys, "words",
  // "is missing") gives `s.toml: "words" is missing`.
  const auto line = keys.lines.find(key);
  return file + (line == keys.lines.end() ? "" : " line " + std::to_string(line->second)) + ": \"" +
         key + "\" " + why;
}

}  // namespace quorel
