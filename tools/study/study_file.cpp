// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/study/study_file.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <toml++/toml.h>

#include "support/input_files.h"
#include "support/sha256.h"
#include "text/text.h"

namespace quorel {
namespace {

using Reader = Expected<void> (*)(StudyKeys&, const toml::node&);

Expected<void> Wrong(const char* wanted) {
  return Unexpected(std::string("must be ") + wanted);
}

// Sets `into` only when the node is a TOML string; on any other type, `into` is left as it was and
// the failure names what was wanted.
Expected<void> ReadText(std::optional<std::string>& into, const toml::node& node) {
  if (!node.is_string()) {
    return Wrong("a string in quotes");
  }
  // The is_string test above means value<std::string>() holds a value here, so the dereference
  // cannot meet an empty optional.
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

// Takes TOML integers only: a float such as 3.0 is refused, not converted.
Expected<void> ReadWhole(std::optional<std::int64_t>& into, const toml::node& node) {
  if (!node.is_integer()) {
    return Wrong("a whole number");
  }
  into = *node.value<std::int64_t>();
  return {};
}

// Unlike ReadPaths, an empty list is refused here by its own test, so a study that sets `words`
// always has at least one word.
Expected<void> ReadWords(StudyKeys& keys, const toml::node& node) {
  const toml::array* words = node.as_array();
  // The homogeneous test makes every element a string, which is why value<std::string>() below is
  // dereferenced without a check.
  if (words == nullptr || words->empty() || !words->is_homogeneous(toml::node_type::string)) {
    return Wrong("a list of words in quotes, such as [\"חופש\"]");
  }
  keys.words.emplace();
  for (const toml::node& word : *words) {
    keys.words->push_back(*word.value<std::string>());
  }
  return {};
}

// Each file name is stored as written; BesideStudy later resolves it against the study file's
// folder.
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

// Needs exactly two integers: [1, 50] gives {1, 50}, while [50] or [1, 2, 3] is refused. Neither
// bound and not their order is checked here.
Expected<void> ReadSkipPair(std::optional<std::pair<std::int64_t, std::int64_t>>& into,
                            const toml::node& node) {
  const toml::array* skips = node.as_array();
  if (skips == nullptr || skips->size() != 2 || !skips->is_homogeneous(toml::node_type::integer)) {
    return Wrong("[MIN, MAX], two whole numbers");
  }
  into = {*(*skips)[0].value<std::int64_t>(), *(*skips)[1].value<std::int64_t>()};
  return {};
}

// Every key a study may hold, each mapped to the function that checks its TOML type and stores it
// in StudyKeys. It is built once, on the first call. Because it is a std::map, KeyNames lists the
// keys in alphabetical order.
const std::map<std::string, Reader>& Readers() {
  static const std::map<std::string, Reader> readers = {
      {"kind",
       [](StudyKeys& k, const toml::node& n) {
         // `kind` is a plain string in StudyKeys, so it is read through a temporary optional. A
         // value of the wrong type leaves it as "", and the failure is still passed on.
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
      {"seed", [](StudyKeys& k, const toml::node& n) { return ReadWhole(k.seed, n); }},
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

// Lists every key name in the map's order, as in "also_skips, both, control_data, ...", for the
// message about an unknown key.
std::string KeyNames() {
  std::string names;
  for (const auto& [name, reader] : Readers()) {
    // The separator is left out only before the first name.
    names += (names.empty() ? "" : ", ") + name;
  }
  return names;
}

std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
      quoted += escape;
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

}  // namespace

// Parses the whole text as TOML, then hands each top-level key to its reader. The first unknown
// key or wrongly typed value ends the parse with a message naming the file and line. The line of
// each key read is kept in `lines`, for KeyRefusal and the later checks.
Expected<StudyKeys> ParseStudyKeys(const std::string& toml, const std::string& name) {
  toml::table table;
  try {
    // `name` is given as the source path, so the parse error's position belongs to this file.
    table = toml::parse(toml, name);
  } catch (const toml::parse_error& error) {
    return Unexpected(name + " line " + std::to_string(error.source().begin.line) +
                      " is not TOML: " + std::string(error.description()));
  }
  StudyKeys keys;
  // A nested table or any other top-level entry is a key here like any other, and is refused
  // unless Readers has its name.
  for (const auto& [key, node] : table) {
    const std::string word(key.str());
    const int line = static_cast<int>(key.source().begin.line);
    const auto reader = Readers().find(word);
    if (reader == Readers().end()) {
      return Unexpected(name + " line " + std::to_string(line) + ": \"" + word +
                        "\" is not a key of a study (the keys are " + KeyNames() + ")");
    }
    if (const Expected<void> read = reader->second(keys, node); !read) {
      return Unexpected(name + " line " + std::to_string(line) + ": \"" + word + "\" " +
                        read.error());
    }
    // The line is recorded only after a successful read, so `lines` holds exactly the keys this
    // file set.
    keys.lines[word] = line;
  }
  // Presence is tested through `lines` rather than `keys.kind`, since a missing kind and one given
  // as "" both leave that string empty.
  if (keys.lines.count("kind") == 0) {
    return Unexpected(name + ": the key \"kind\" is missing (count, pair, pairs or cluster)");
  }
  return keys;
}

// Builds `FILE line N: "key" why`. " line N" is left out when the file did not set the key, as
// when a default is refused.
std::string KeyRefusal(const std::string& file, const StudyKeys& keys, const std::string& key,
                       const std::string& why) {
  const auto line = keys.lines.find(key);
  return file + (line == keys.lines.end() ? "" : " line " + std::to_string(line->second)) + ": \"" +
         key + "\" " + why;
}

// Writes what ParseStudyKeys reads: `kind` first, then each optional key only when it is set, in a
// fixed order. Reading the text back therefore gives the same set and unset keys.
std::string StudyFileText(const StudyKeys& keys) {
  std::string text = "# A study of quorel-study: run it with `quorel-study run FILE`.\n";
  text += "kind = " + Quoted(keys.kind) + "\n";
  // Like the helpers below, this one appends to `text` by reference and writes nothing for an
  // unset key.
  const auto strings = [&text](const char* key,
                               const std::optional<std::vector<std::string>>& values) {
    if (values) {
      text += std::string(key) + " = [";
      for (std::size_t i = 0; i < values->size(); ++i) {
        text += (i == 0 ? "" : ", ") + Quoted((*values)[i]);
      }
      text += "]\n";
    }
  };
  strings("words", keys.words);
  const auto skip_pair = [&text](const char* key,
                                 const std::optional<std::pair<std::int64_t, std::int64_t>>& pair) {
    if (pair) {
      text += std::string(key) + " = [" + std::to_string(pair->first) + ", " +
              std::to_string(pair->second) + "]\n";
    }
  };
  skip_pair("skips", keys.skips);
  skip_pair("also_skips", keys.also_skips);
  const auto flag = [&text](const char* key, const std::optional<bool>& value) {
    if (value) {
      text += std::string(key) + " = " + (*value ? "true" : "false") + "\n";
    }
  };
  const auto whole = [&text](const char* key, const std::optional<std::int64_t>& value) {
    if (value) {
      text += std::string(key) + " = " + std::to_string(*value) + "\n";
    }
  };
  const auto string = [&text](const char* key, const std::optional<std::string>& value) {
    if (value) {
      text += std::string(key) + " = " + Quoted(*value) + "\n";
    }
  };
  flag("both", keys.both);
  flag("fold_finals", keys.fold_finals);
  whole("top", keys.top);
  whole("controls", keys.controls);
  whole("seed", keys.seed);
  string("control_kind", keys.control_kind);
  string("list", keys.list);
  string("text", keys.text);
  string("text_sha256", keys.text_sha256);
  strings("control_data", keys.control_data);
  string("in", keys.in);
  return text;
}

// A relative path is taken from the study file's folder, not the working directory. For example,
// study /d/a/s.toml with "T.DSF" gives /d/a/T.DSF. An absolute path stays as it is, and a study
// path with no folder leaves the path relative to the working directory.
std::filesystem::path BesideStudy(const StudyFile& study, const std::string& path) {
  const std::filesystem::path given(path);
  return given.is_absolute() ? given : study.path.parent_path() / given;
}

// Far more than any study file takes.
constexpr std::uintmax_t kLargestStudyFile = std::uintmax_t{1} << 20;

// Checks that the file is regular and at most 1 MiB, reads it whole, hashes its bytes and parses
// its keys. It then resolves and hashes the text (Quorel.DSF unless `text` names one) and refuses
// a `text_sha256` key that disagrees. The result carries both digests for the result's setup.
Expected<StudyFile> ReadStudyFile(const std::filesystem::path& file) {
  StudyFile study;
  study.path = file;
  // Looked at before it is read: a device such as /dev/zero never ends, a named pipe waits for a
  // writer.
  std::error_code error;
  // With the error_code form, a failing stat gives false instead of throwing; exists() then picks
  // which of the two reasons is given.
  if (!std::filesystem::is_regular_file(file, error)) {
    return Unexpected("could not read the study file " + file.string() +
                      (std::filesystem::exists(file, error) ? ": it is not a regular file"
                                                            : ": it does not exist"));
  }
  // On error, the error_code form of file_size returns uintmax_t(-1), which is above the limit and
  // so is refused here as too large.
  if (std::filesystem::file_size(file, error) > kLargestStudyFile) {
    return Unexpected("could not read the study file " + file.string() +
                      ": it is larger than 1 MiB, and a study file is a few lines");
  }
  NoteInputFile(file);
  // Binary mode keeps newline translation away, so the digest covers the bytes as they lie on
  // disk.
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in) {
    return Unexpected("could not read the study file " + file.string());
  }
  const std::string text = bytes.str();
  study.sha256 = Sha256Hex(text);
  Expected<StudyKeys> keys = ParseStudyKeys(text, file.string());
  if (!keys) {
    return Unexpected(keys.error());
  }
  study.keys = std::move(*keys);
  // `text` defaults to Quorel.DSF beside the study file.
  study.text = BesideStudy(study, study.keys.text.value_or("Quorel.DSF"));
  // Looked at before it is hashed, as --data is: a device would never end, a named pipe wait.
  if (const Expected<void> readable = CheckDataFileIfThere(study.text); !readable) {
    return Unexpected(file.string() + ": the text " + study.text.string() + " " + readable.error());
  }
  Expected<std::string> digest = FileSha256Hex(study.text);
  if (!digest) {
    return Unexpected(file.string() + ": the text " + study.text.string() + " could not be read");
  }
  study.text_sha256 = *digest;
  // Checked only when the file gives the key; the two digests are compared as exact strings.
  if (study.keys.text_sha256 && *study.keys.text_sha256 != study.text_sha256) {
    return Unexpected(KeyRefusal(file.string(), study.keys, "text_sha256",
                                 "is " + *study.keys.text_sha256 + ", but the text " +
                                     study.text.string() + " has SHA-256 " + study.text_sha256 +
                                     "; it is not the text the study was written for"));
  }
  return study;
}

}  // namespace quorel
