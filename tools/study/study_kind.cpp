// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/study/study_kind.h"

#include <map>
#include <utility>

namespace quorel {
namespace {

// A function-local static, so a kind registered during another file's static initialization still
// finds the map built.
std::map<std::string, StudyKind>& Kinds() {
  static std::map<std::string, StudyKind> kinds;
  return kinds;
}

}  // namespace

void RegisterStudyKind(StudyKind kind) {
  std::string name = kind.name;
  // The name is copied before `kind` is moved, since the move may empty kind.name. A second kind
  // of the same name replaces the first.
  Kinds()[std::move(name)] = std::move(kind);
}

const StudyKind* FindStudyKind(const std::string& name) {
  const auto found = Kinds().find(name);
  return found == Kinds().end() ? nullptr : &found->second;
}

}  // namespace quorel
