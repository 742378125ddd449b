// SPDX-License-Identifier: GPL-3.0-or-later
// The one shape of a value or its failure.
#include "support/expected.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace quorel {
namespace {

Expected<std::unique_ptr<int>> Made(bool succeed) {
  if (!succeed) {
    return Unexpected("could not make it");
  }
  return std::make_unique<int>(7);
}

TEST(Expected, HoldsTheValueOrTheFailureNeverBoth) {
  Expected<std::unique_ptr<int>> made = Made(true);
  ASSERT_TRUE(made.has_value());
  EXPECT_EQ(**made, 7);
  const std::unique_ptr<int> taken = std::move(made).value();  // a move-only value moves out
  EXPECT_EQ(*taken, 7);

  const Expected<std::unique_ptr<int>> failed = Made(false);
  EXPECT_FALSE(failed);
  EXPECT_EQ(failed.error(), "could not make it");

  // A value and a failure of the same type stay apart.
  const Expected<std::string> value = std::string("a sentence");
  const Expected<std::string> failure = Unexpected(std::string("a sentence"));
  EXPECT_TRUE(value);
  EXPECT_FALSE(failure);
}

TEST(Expected, AnActionSucceedsOrSaysWhyNot) {
  Expected<void> done;
  EXPECT_TRUE(done);
  done = Unexpected("the disk is full");
  ASSERT_FALSE(done);
  EXPECT_EQ(done.error(), "the disk is full");
  done = {};
  EXPECT_TRUE(done) << "a later success replaces the failure";
}

}  // namespace
}  // namespace quorel
