// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/skip_limit.h"

namespace quorel {

std::optional<std::string> SkipRefusal(std::string_view name, std::string_view typed,
                                       std::optional<std::int64_t> value, std::int64_t low,
                                       std::int64_t letters) {
  // Integer tenth: 304805 letters give 30480.
  const std::int64_t largest = LargestSkip(letters);
  const std::string limit = "the largest skip in a text of " + std::to_string(letters) +
                            " letters is a tenth of them, " + std::to_string(largest);
  // With too few letters for low, say 9 letters (largest 0) and low 1, no value passes, so typed
  // is not quoted.
  if (largest < low) {
    return "no skip can be searched: " + limit;
  }
  // A missing value falls through and is refused with typed quoted as written.
  if (value && *value >= low && *value <= largest) {
    return std::nullopt;
  }
  return std::string(name) + " must be a whole number from " + std::to_string(low) + " to " +
         std::to_string(largest) + " (" + limit + "), not \"" + std::string(typed) + "\"";
}

}  // namespace quorel
