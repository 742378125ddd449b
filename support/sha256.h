// SPDX-License-Identifier: GPL-3.0-or-later
// SHA-256 (FIPS 180-4), so that a file can be shown to be the one a result was made from with the
// digest `sha256sum` prints.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "support/expected.h"

namespace quorel {

// The digest of `bytes` as 64 lowercase hex digits.
std::string Sha256Hex(std::string_view bytes);

// The digest of a file's bytes; fails with one sentence naming the file.
Expected<std::string> FileSha256Hex(const std::filesystem::path& file);

}  // namespace quorel
