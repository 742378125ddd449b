// SPDX-License-Identifier: GPL-3.0-or-later
// SHA-256 against the published test vectors, at the lengths where the padding changes.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/sha256.h"

namespace quorel {
namespace {

TEST(Sha256, PublishedVectors) {
  struct Case {
    std::string bytes;
    const char* digest;
  };
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sha256Hex(c.bytes), c.digest) << c.bytes.size() << " bytes";
  }
}

// Hashed piece by piece, cut anywhere, the bytes give the digest of the whole.
TEST(Sha256, PiecesGiveTheDigestOfTheWhole) {
  std::string bytes;
  for (int i = 0; i < 300; ++i) {
    bytes += static_cast<char>(i * 7);
  }
  const std::string whole = Sha256Hex(bytes);
  for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
    Sha256 digest;
    digest.Add(std::string_view(bytes).substr(0, cut));
    for (std::size_t at = cut; at < bytes.size(); at += 13) {
      digest.Add(std::string_view(bytes).substr(at, 13));
    }
    ASSERT_EQ(digest.Hex(), whole) << "cut at " << cut;
  }
}

}  // namespace
}  // namespace quorel
