// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/utf.h"

#include <cstdint>

namespace quorel {
namespace {

// Stands in for input that cannot be carried over; both AppendCodePoint overloads accept it, so it
// is written as one UTF-16 unit or as three UTF-8 bytes.
constexpr char16_t kReplacement = u'\uFFFD';

bool IsHighSurrogate(char32_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char32_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}
bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// Code points below 0x10000 go out as one unit. Larger ones lose 0x10000, and the 20 bits left are
// split into a high and a low surrogate: U+1F600 becomes 0xF600, then 0xD800 + 0x3D = 0xD83D and
// 0xDC00 + 0x200 = 0xDE00.
void AppendCodePoint(char32_t c, std::u16string& out) {
  if (c < 0x10000) {
    out.push_back(static_cast<char16_t>(c));
    return;
  }
  c -= 0x10000;
  out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
  out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
}

// Picks 1 to 4 bytes by size. The lead byte carries the length bits, and each following byte
// carries 6 bits with the 10 marker. Example: U+05D0 gives 0xC0|0x17 = 0xD7, then 0x80|0x10 =
// 0x90. Every caller in this file passes values no larger than 0x10FFFF.
void AppendCodePoint(char32_t c, std::string& out) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

// `at` must lie inside `text`, since the lead byte is read unchecked. The lead byte fixes the
// length, its payload bits and the smallest value that length may carry. Continuation bytes then
// shift in 6 bits each, and the overlong, surrogate and range tests run last. Example: C0 80
// decodes to 0, below 0x80, so kOverlong. F4 90 80 80 decodes to 0x110000, so kPastUnicode.
std::size_t DecodeUtf8Sequence(std::string_view text, std::size_t at, char32_t& c,
                               Utf8Fault* fault) {
  // Gives 0, the length that means failure, and records the reason only when the caller asked for
  // one.
  const auto fail = [fault](Utf8Fault why) -> std::size_t {
    if (fault != nullptr) {
      *fault = why;
    }
    return 0;
  };
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  char32_t smallest = 0;
  if (lead < 0x80) {
    c = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, c = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, c = lead & 0x0F, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, c = lead & 0x07, smallest = 0x10000;
  } else {
    return fail(Utf8Fault::kStrayByte);
  }
  for (std::size_t k = 1; k < length; ++k) {
    // Testing for the end before each continuation byte tells a truncated text (kEndsInside) apart
    // from a character broken off by another byte (kCutShort).
    if (at + k >= text.size()) {
      return fail(Utf8Fault::kEndsInside);
    }
    const auto byte = static_cast<unsigned char>(text[at + k]);
    if (!IsContinuation(byte)) {
      return fail(Utf8Fault::kCutShort);
    }
    c = (c << 6) | (byte & 0x3F);
  }
  if (c < smallest) {
    return fail(Utf8Fault::kOverlong);
  }
  if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
    return fail(Utf8Fault::kSurrogate);
  }
  if (c > 0x10FFFF) {
    return fail(Utf8Fault::kPastUnicode);
  }
  return length;
}

// On a fault it writes one U+FFFD and moves on by a single byte, so the bytes after it are tried
// as new starts. Example: E2 82 41 gives U+FFFD, U+FFFD, 'A'.
std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  // Each input byte yields at most one UTF-16 unit, because four-byte characters become two units,
  // so this capacity is never exceeded.
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    char32_t c = 0;
    const std::size_t length = DecodeUtf8Sequence(text, at, c);
    if (length == 0) {
      out.push_back(kReplacement);
      ++at;
      continue;
    }
    AppendCodePoint(c, out);
    at += length;
  }
  return out;
}

// A high surrogate directly followed by a low one is joined into one code point, and both units
// are consumed. Any other surrogate unit becomes U+FFFD.
void AppendUtf8(std::u16string_view text, std::string& out) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char32_t unit = text[at];
    if (IsHighSurrogate(unit) && at + 1 < text.size() && IsLowSurrogate(text[at + 1])) {
      AppendCodePoint(0x10000 + ((unit - 0xD800) << 10) + (text[at + 1] - 0xDC00), out);
      ++at;
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      AppendCodePoint(kReplacement, out);
    } else {
      AppendCodePoint(unit, out);
    }
  }
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  AppendUtf8(text, out);
  return out;
}

std::string Utf32ToUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (const char32_t c : text) {
    // Invalid values are replaced rather than refused, so this never fails.
    const bool valid = c <= 0x10FFFF && !IsHighSurrogate(c) && !IsLowSurrogate(c);
    AppendCodePoint(valid ? c : kReplacement, out);
  }
  return out;
}

namespace {

// kNone, or any value without a case, falls through to the general words.
std::string FaultWords(Utf8Fault fault) {
  switch (fault) {
    case Utf8Fault::kStrayByte:
      return "holds a byte that starts no UTF-8 character";
    case Utf8Fault::kEndsInside:
      return "ends inside a UTF-8 character: the text is cut short";
    case Utf8Fault::kCutShort:
      return "holds a UTF-8 character cut short: a byte that does not continue it comes too "
             "early";
    case Utf8Fault::kOverlong:
      return "holds an overlong UTF-8 form: a character written with more bytes than it needs";
    case Utf8Fault::kSurrogate:
      return "holds a UTF-16 surrogate (U+D800..U+DFFF) written as UTF-8, which UTF-8 never "
             "holds";
    case Utf8Fault::kPastUnicode:
      return "holds a code past U+10FFFF, where Unicode ends";
    case Utf8Fault::kNone:
      break;
  }
  return "is not UTF-8";
}

}  // namespace

// The stored offset is 0-based, so 1 is added to give a byte number counted from 1.
std::string NotUtf8Sentence(const NotUtf8& failure) {
  return "it is not UTF-8 text: line " + std::to_string(failure.line) + " (byte " +
         std::to_string(failure.offset + 1) + ") " + FaultWords(failure.fault);
}

std::optional<NotUtf8> FindNotUtf8(std::string_view text) {
  std::size_t line = 1;
  for (std::size_t at = 0; at < text.size();) {
    char32_t c = 0;
    Utf8Fault fault = Utf8Fault::kNone;
    const std::size_t length = DecodeUtf8Sequence(text, at, c, &fault);
    if (length == 0) {
      return NotUtf8{fault, line, at};
    }
    line += c == U'\n' ? 1 : 0;
    at += length;
  }
  return std::nullopt;
}

}  // namespace quorel
