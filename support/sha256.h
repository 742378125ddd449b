// SPDX-License-Identifier: GPL-3.0-or-later
// SHA-256 (FIPS 180-4), so that a file can be shown to be the one a result was made from with the
// digest `sha256sum` prints.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "support/expected.h"

namespace quorel {

// A digest taken piece by piece, so that a file of any size is hashed in little memory.
class Sha256 {
 public:
  // Takes the next bytes.
  void Add(std::string_view bytes);
  // The digest of the bytes added so far, as 64 lowercase hex digits.
  std::string Hex() const;

 private:
  std::array<std::uint32_t, 8> state_ = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                         0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  std::array<unsigned char, 64> block_{};  // the bytes of a block not yet complete
  std::size_t buffered_ = 0;
  std::uint64_t length_ = 0;
};

// The digest of `bytes` as 64 lowercase hex digits.
std::string Sha256Hex(std::string_view bytes);

// The digest of a file's bytes, read as a stream; fails with one sentence naming the file, and
// without reading it when it is not a regular file (a named pipe, a device).
Expected<std::string> FileSha256Hex(const std::filesystem::path& file);

}  // namespace quorel
