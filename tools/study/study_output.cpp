// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/study/study_output.h"

#include <cstdio>

namespace quorel {
namespace {

bool WriteAll(std::FILE* out, const std::string& text) {
  // fflush is called even when fwrite fell short, and success needs all three: every byte written,
  // the flush passing and no error flag on the stream.
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  return std::fflush(out) == 0 && written && std::ferror(out) == 0;
}

}  // namespace

bool WriteStdout(const std::string& text) {
  return WriteAll(stdout, text);
}

}  // namespace quorel
