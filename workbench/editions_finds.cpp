// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/editions_finds.h"

#include <string>

namespace quorel {

Expected<std::shared_ptr<const FindComparison>> LoadEditions(const WorkbenchQuestion& question) {
  // The empty edition is checked first, so no file is read when there is nothing to compare.
  if (question.second_edition.empty()) {
    return Unexpected(std::string("Choose a second edition to compare the text with."));
  }
  Expected<std::unique_ptr<FindComparison>> loaded =
      FindComparison::Load(question.text, question.second_edition);
  if (!loaded) {
    return Unexpected(std::move(loaded).error());
  }
  // The unique_ptr becomes a shared_ptr to const, so several holders can share one read-only
  // comparison.
  return std::shared_ptr<const FindComparison>(std::move(*loaded));
}

std::vector<FollowedFind> FollowFinds(const FindComparison& comparison,
                                      const std::vector<Find>& finds) {
  std::vector<FollowedFind> followed;
  // There is one result per find, in the same order; no finds gives an empty list.
  followed.reserve(finds.size());
  for (const Find& find : finds) {
    followed.push_back(comparison.Follow(find));
  }
  return followed;
}

Expected<std::vector<FollowedFind>> FollowIntoSecondEdition(const WorkbenchQuestion& question,
                                                            const std::vector<Find>& finds) {
  // This loads and aligns both texts on every call. A caller that already holds a comparison uses
  // FollowFinds instead.
  const Expected<std::shared_ptr<const FindComparison>> comparison = LoadEditions(question);
  if (!comparison) {
    return Unexpected(comparison.error());
  }
  return FollowFinds(**comparison, finds);
}

}  // namespace quorel
