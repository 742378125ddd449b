// SPDX-License-Identifier: GPL-3.0-or-later
// The picture formats every drawing of quorel writes, and how a file's name chooses one.
#pragma once

#include <optional>
#include <string_view>

namespace quorel {

enum class PictureFormat { kPng, kSvg, kPdf };

// The format a file name's ending asks for (.png, .svg, .pdf, any case).
inline std::optional<PictureFormat> PictureFormatOf(std::string_view file_name) {
  const auto ends_with = [file_name](std::string_view ending) {
    if (file_name.size() < ending.size()) {
      return false;
    }
    const std::string_view tail = file_name.substr(file_name.size() - ending.size());
    for (std::size_t i = 0; i < tail.size(); ++i) {
      const char c = tail[i];
      if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != ending[i]) {
        return false;
      }
    }
    return true;
  };
  if (ends_with(".png")) {
    return PictureFormat::kPng;
  }
  if (ends_with(".svg")) {
    return PictureFormat::kSvg;
  }
  if (ends_with(".pdf")) {
    return PictureFormat::kPdf;
  }
  return std::nullopt;
}

// What a name that gives no picture format is told, after the name.
inline constexpr char kPictureFormatHint[] = "a picture's name ends in .svg, .png or .pdf";

}  // namespace quorel
