// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/study/partial_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>

#include "support/input_files.h"
#include "support/output_file.h"
#include "support/standard_output.h"
#include "support/standard_streams.h"
#include "tools/study/study_kind.h"

namespace quorel {
namespace {

// ReadPart requires exactly this string in a file's "format" key before it reads anything else,
// and PartToJson writes it.
constexpr char kFormat[] = "quorel-study partial";
// ReadPart refuses any file whose "version" differs. That includes a file with no version key,
// since value() then gives 0.
constexpr int kVersion = 1;

// A value as written: a whole number that fits, or null.
std::optional<ControlValue> ValueFromJson(const nlohmann::json& value) {
  // A null stands for a control that had no value. It becomes an empty ControlValue, not a
  // failure.
  if (value.is_null()) {
    return ControlValue();
  }
  // is_number_integer below is also true for unsigned numbers, so an unsigned value above the
  // int64 maximum, such as 2^63, must be refused here, because get<std::int64_t> cannot hold it.
  if (value.is_number_unsigned() &&
      value.get<std::uint64_t>() > std::uint64_t{std::numeric_limits<std::int64_t>::max()}) {
    return std::nullopt;
  }
  // Floating-point numbers, strings, booleans, arrays and objects are all refused.
  if (!value.is_number_integer()) {
    return std::nullopt;
  }
  return ControlValue(value.get<std::int64_t>());
}

// One malformed entry fails the whole list rather than being skipped. "controls" is read with
// at(), which throws when it is missing or not a number; ReadPart catches that.
std::optional<ControlResults> ControlsFromJson(const nlohmann::json& object) {
  ControlResults results;
  results.total = object.at("controls").get<std::int64_t>();
  const nlohmann::json& values = object.at("values");
  if (!values.is_array()) {
    return std::nullopt;
  }
  for (const nlohmann::json& pair : values) {
    // Each entry must be a two-element array whose first element, the index, is a whole number.
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_integer()) {
      return std::nullopt;
    }
    const std::optional<ControlValue> value = ValueFromJson(pair[1]);
    if (!value) {
      return std::nullopt;
    }
    results.values.push_back({pair[0].get<std::int64_t>(), *value});
  }
  return results;
}

// at() and get() throw nlohmann::json exceptions on a missing key or a wrong type, and ReadPart
// turns those into its damaged-file message. "setup" and "real" are kept as serialized text and
// parsed back by SetupOf and RealOf.
Expected<StudyPart> PartFromJson(const nlohmann::json& object) {
  StudyPart part;
  part.study = object.at("study").get<std::string>();
  part.setup = object.at("setup").dump();
  part.real = object.at("real").dump();
  const Expected<Shard> shard = ParseShard(object.at("shard").get<std::string>());
  std::optional<ControlResults> controls = ControlsFromJson(object);
  // The empty error is never shown, because ReadPart replaces it with a sentence naming the file.
  if (!shard || !controls) {
    return Unexpected(std::string());
  }
  part.shard = *shard;
  part.range = {object.at("first").get<std::int64_t>(), object.at("end").get<std::int64_t>()};
  part.controls = std::move(*controls);
  return part;
}

}  // namespace

// This parses the text stored by PartFromJson again on every call, and parse throws if that text
// is not JSON.
nlohmann::json SetupOf(const StudyPart& part) {
  return nlohmann::json::parse(part.setup);
}

nlohmann::json RealOf(const StudyPart& part) {
  return nlohmann::json::parse(part.real);
}

// Each control is written as [index, value], with null when it had no value, which is the shape
// ControlsFromJson reads back. The shard is written as "part/parts" for ParseShard.
nlohmann::json PartToJson(const StudyPart& part) {
  nlohmann::json values = nlohmann::json::array();
  for (const IndexedValue& v : part.controls.values) {
    values.push_back({v.index, v.value ? nlohmann::json(*v.value) : nlohmann::json(nullptr)});
  }
  return {{"format", kFormat},
          {"version", kVersion},
          {"study", part.study},
          {"setup", SetupOf(part)},
          {"real", RealOf(part)},
          {"controls", part.controls.total},
          {"shard", std::to_string(part.shard.part) + "/" + std::to_string(part.shard.parts)},
          {"first", part.range.first},
          {"end", part.range.end},
          {"values", std::move(values)}};
}

Expected<StudyPart> ReadPart(const std::filesystem::path& file) {
  const std::string name = file.string();
  // A folder fails deep in the reading with the library's words, a named pipe without a writer
  // would wait for ever: only a regular file is read.
  std::error_code error;
  // The error_code overloads keep these checks from throwing. A file that does not exist passes on
  // to the open below, which then reports "could not open".
  if (std::filesystem::exists(file, error) && !std::filesystem::is_regular_file(file, error)) {
    return Unexpected("could not read " + name + ": it is not a regular file");
  }
  NoteInputFile(file);
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    return Unexpected("could not open " + name);
  }
  // With allow_exceptions false, malformed JSON gives a discarded value instead of an exception.
  const nlohmann::json object = nlohmann::json::parse(in, nullptr, false);
  if (object.is_discarded() || !object.is_object()) {
    return Unexpected(name + " is not JSON: not a partial result of quorel-study");
  }
  if (object.value("format", "") != kFormat) {
    return Unexpected(name + " is not a partial result of quorel-study");
  }
  if (object.value("version", 0) != kVersion) {
    return Unexpected(name + " is a partial result of another version of quorel-study");
  }
  // The part starts as a failure, so an exception caught below leaves it failed and leads to the
  // damaged-file message.
  Expected<StudyPart> part = Unexpected(std::string());
  try {
    part = PartFromJson(object);
  } catch (const nlohmann::json::exception&) {
  }
  if (!part) {
    return Unexpected(name + " holds a damaged partial result");
  }
  // The part's study name must be a kind this build knows, and that kind's value rules then check
  // the part.
  const StudyKind* kind = FindStudyKind(part->study);
  if (kind == nullptr) {
    return Unexpected(name + ": this quorel-study has no \"" + part->study + "\" study");
  }
  if (const Expected<void> checked = CheckPart(*part, kind->values); !checked) {
    return Unexpected(name + " holds a damaged partial result (" + checked.error() + ")");
  }
  return part;
}

bool WritePart(const std::string& file, const StudyPart& part) {
  const std::string text = PartToJson(part).dump() + "\n";
  // An empty name means stdout. A nonzero code from WriteStandardOutput is put into words by
  // WriteFailureCause.
  if (file.empty()) {
    if (const int error = WriteStandardOutput(text); error != 0) {
      std::fprintf(stderr, "quorel-study: could not write the partial result to stdout: %s\n",
                   WriteFailureCause(error));
      return false;
    }
    return true;
  }
  // Overwrite::kReplace: a file already at this name is replaced.
  if (const Expected<void> written = WriteOutputFile(file, text, Overwrite::kReplace); !written) {
    std::fprintf(stderr, "quorel-study: %s\n", written.error().c_str());
    return false;
  }
  return true;
}

}  // namespace quorel
