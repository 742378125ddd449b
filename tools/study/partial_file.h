// SPDX-License-Identifier: GPL-3.0-or-later
// A study's part as a file, which `quorel-study merge` adds up. JSON, one object:
//
//   {"format": "quorel-study partial", "version": 1,
//    "study": "count",                       the kind of study, which names its report
//    "setup": {...},                         everything that must agree for parts to merge
//    "real": {...},                          what the real text gave
//    "controls": N, "shard": "K/M", "first": a, "end": b,
//    "values": [[index, value], ...]}        value: a whole number or null
//
// (keys in this order of the alphabet when written).
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "study/study_part.h"
#include "support/expected.h"

namespace quorel {

// The part's setup and real result as JSON.
nlohmann::json SetupOf(const StudyPart& part);
nlohmann::json RealOf(const StudyPart& part);

nlohmann::json PartToJson(const StudyPart& part);

// Reads one part and checks it against its kind's rules; fails with one sentence naming the file.
Expected<StudyPart> ReadPart(const std::filesystem::path& file);

// Writes the part to `file`, or to stdout when `file` is empty; on failure says so on stderr and
// gives false.
bool WritePart(const std::string& file, const StudyPart& part);

}  // namespace quorel
