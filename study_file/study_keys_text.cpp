// SPDX-License-Identifier: GPL-3.0-or-later
// A study file's text from its keys: ParseStudyKeys reads back what is written here.
#include <cstdio>

#include "study_file/study_keys.h"

namespace quorel {
namespace {

// A seed up to 2^63 - 1 is written as a bare integer. From 9223372036854775808 on, it is written
// in quotes, the form ReadSeed accepts.
std::string SeedText(std::uint64_t seed) {
  const std::string digits = std::to_string(seed);
  return seed > kLargestTomlSeed ? "\"" + digits + "\"" : digits;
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

// Only keys that are present are written, in this fixed order rather than the order they were
// read. `kind` is always written, even when it is empty. The `lines` map is not written.
std::string StudyFileText(const StudyKeys& keys) {
  // A TOML comment, which ParseStudyKeys passes over.
  std::string text = "# A study of quorel-study: run it with `quorel-study run FILE`.\n";
  text += "kind = " + Quoted(keys.kind) + "\n";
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
      // std::to_string writes a negative number with its minus sign, which is still a TOML
      // integer.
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
  // The seed goes through SeedText, because it may not fit a TOML integer.
  if (keys.seed) {
    text += "seed = " + SeedText(*keys.seed) + "\n";
  }
  string("control_kind", keys.control_kind);
  string("list", keys.list);
  string("text", keys.text);
  string("text_sha256", keys.text_sha256);
  strings("control_data", keys.control_data);
  string("in", keys.in);
  return text;
}

}  // namespace quorel
