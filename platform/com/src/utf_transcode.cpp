// SPDX-License-Identifier: MIT
#include "utf_transcode.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "hex.h"

namespace com::detail {
namespace {

constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char16_t kHighSurrogateFirst = 0xD800;
constexpr char16_t kLowSurrogateFirst = 0xDC00;
constexpr char16_t kSurrogateEnd = 0xE000;

// A decoded code point and the number of input units it took; 0 units means
// the sequence at that place is invalid.
struct Decoded {
  char32_t codePoint = 0;
  std::size_t units = 0;
};

bool IsHighSurrogate(char16_t unit) { return unit >= kHighSurrogateFirst && unit < kLowSurrogateFirst; }
bool IsLowSurrogate(char16_t unit) { return unit >= kLowSurrogateFirst && unit < kSurrogateEnd; }

// The allowed range of a UTF-8 sequence's second byte depends on its lead byte:
// that is what excludes overlong forms, encoded surrogates and values above
// U+10FFFF. Later continuation bytes are always 0x80..0xBF.
struct Utf8Lead {
  std::size_t length = 0;  // 0: not a lead byte
  char32_t bits = 0;
  unsigned char secondMin = 0x80;
  unsigned char secondMax = 0xBF;
};

Utf8Lead ClassifyLead(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return {2, lead & 0x1Fu};
  if (lead == 0xE0) return {3, lead & 0x0Fu, 0xA0, 0xBF};
  if (lead == 0xED) return {3, lead & 0x0Fu, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return {3, lead & 0x0Fu};
  if (lead == 0xF0) return {4, lead & 0x07u, 0x90, 0xBF};
  if (lead == 0xF4) return {4, lead & 0x07u, 0x80, 0x8F};
  if (lead >= 0xF1 && lead <= 0xF3) return {4, lead & 0x07u};
  return {};
}

Decoded DecodeUtf8(std::string_view text, std::size_t position) {
  const auto byte_at = [&](std::size_t i) { return static_cast<unsigned char>(text[position + i]); };
  const unsigned char lead = byte_at(0);
  if (lead < 0x80) return {lead, 1};
  const Utf8Lead shape = ClassifyLead(lead);
  if (shape.length == 0 || text.size() - position < shape.length) return {};
  char32_t code_point = shape.bits;
  for (std::size_t i = 1; i < shape.length; ++i) {
    const unsigned char byte = byte_at(i);
    const unsigned char min = i == 1 ? shape.secondMin : 0x80;
    const unsigned char max = i == 1 ? shape.secondMax : 0xBF;
    if (byte < min || byte > max) return {};
    code_point = (code_point << 6) | (byte & 0x3Fu);
  }
  return {code_point, shape.length};
}

Decoded DecodeUtf16(std::u16string_view text, std::size_t position) {
  const char16_t unit = text[position];
  if (!IsHighSurrogate(unit) && !IsLowSurrogate(unit)) return {unit, 1};
  if (IsLowSurrogate(unit) || position + 1 == text.size() || !IsLowSurrogate(text[position + 1])) return {};
  const char32_t high = unit - kHighSurrogateFirst;
  const char32_t low = text[position + 1] - kLowSurrogateFirst;
  return {kFirstSupplementary + ((high << 10) | low), 2};
}

char16_t* EncodeAt(char32_t code_point, char16_t* out) noexcept {
  if (code_point < kFirstSupplementary) {
    *out++ = static_cast<char16_t>(code_point);
    return out;
  }
  const char32_t offset = code_point - kFirstSupplementary;
  *out++ = static_cast<char16_t>(kHighSurrogateFirst + (offset >> 10));
  *out++ = static_cast<char16_t>(kLowSurrogateFirst + (offset & 0x3FFu));
  return out;
}

char* EncodeAt(char32_t code_point, char* out) noexcept {
  const auto put = [&](char32_t byte) { *out++ = static_cast<char>(byte); };
  if (code_point < 0x80) {
    put(code_point);
  } else if (code_point < 0x800) {
    put(0xC0 | (code_point >> 6));
    put(0x80 | (code_point & 0x3F));
  } else if (code_point < kFirstSupplementary) {
    put(0xE0 | (code_point >> 12));
    put(0x80 | ((code_point >> 6) & 0x3F));
    put(0x80 | (code_point & 0x3F));
  } else {
    put(0xF0 | (code_point >> 18));
    put(0x80 | ((code_point >> 12) & 0x3F));
    put(0x80 | ((code_point >> 6) & 0x3F));
    put(0x80 | (code_point & 0x3F));
  }
  return out;
}

Decoded DecodeAt(std::string_view text, std::size_t position) { return DecodeUtf8(text, position); }
Decoded DecodeAt(std::u16string_view text, std::size_t position) { return DecodeUtf16(text, position); }

// The exact output length of valid text. For any text it bounds the output of
// its valid parts: every input unit counts as much as it can produce.
std::size_t ConvertedLength(std::string_view utf8) noexcept {
  std::size_t length = 0;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    length += static_cast<std::size_t>((byte & 0xC0u) != 0x80u) + static_cast<std::size_t>(byte >= 0xF0u);
  }
  return length;
}

std::size_t ConvertedLength(std::u16string_view wide) noexcept {
  std::size_t length = 0;
  for (const char16_t unit : wide) {
    // 1 to 3 bytes by size; each half of a surrogate pair counts 2.
    const bool surrogate = unit >= kHighSurrogateFirst && unit < kSurrogateEnd;
    length += 1u + static_cast<std::size_t>(unit >= 0x80) + static_cast<std::size_t>(unit >= 0x800) -
              static_cast<std::size_t>(surrogate);
  }
  return length;
}

// How an invalid unit is shown under Escape: "\xFF" for a byte, "\uD800"
// for a UTF-16 unit. An escape is at least as long as the most output any
// valid input unit gives, so the input size times its width bounds the
// output of any text.
struct EscapeForm {
  char marker;
  int digits;
  constexpr std::size_t width() const { return 2 + static_cast<std::size_t>(digits); }
};
constexpr EscapeForm EscapeFormOf(char) { return {'x', 2}; }
constexpr EscapeForm EscapeFormOf(char16_t) { return {'u', 4}; }

template <class In, class Out>
Out* EscapeAt(In unit, Out* out) {
  constexpr EscapeForm form = EscapeFormOf(In{});
  std::basic_string<Out> escape{Out{'\\'}, Out{form.marker}};
  AppendHex(escape, static_cast<std::make_unsigned_t<In>>(unit), form.digits);
  return std::copy(escape.begin(), escape.end(), out);
}

// ASCII is checked and copied in blocks of this many bytes.
constexpr std::size_t kBlockBytes = 2 * sizeof(std::uint64_t);

template <class Unit>
bool IsAsciiBlock(const Unit* units) noexcept {
  constexpr std::uint64_t kNonAsciiBits = sizeof(Unit) == 1 ? 0x8080808080808080u : 0xFF80FF80FF80FF80u;
  std::uint64_t halves[2] = {};
  std::memcpy(halves, units, kBlockBytes);
  return ((halves[0] | halves[1]) & kNonAsciiBits) == 0;
}

// True when every unit is ASCII; most names, queries and values are.
template <class Unit>
bool IsAllAscii(std::basic_string_view<Unit> text) noexcept {
  constexpr std::size_t kUnitsPerBlock = kBlockBytes / sizeof(Unit);
  std::size_t position = 0;
  for (; position + kUnitsPerBlock <= text.size(); position += kUnitsPerBlock) {
    if (!IsAsciiBlock(text.data() + position)) return false;
  }
  for (; position < text.size(); ++position) {
    if (static_cast<std::make_unsigned_t<Unit>>(text[position]) >= 0x80) return false;
  }
  return true;
}

// The one transcoding loop: the output is sized once (exactly, for valid
// text under Stop), ASCII is copied as it is, a block at a time where it
// can, everything else is decoded and encoded in place, and invalid input is
// treated as `policy` says.
template <class In, class Out>
ConversionResult Transcode(std::basic_string_view<In> text, std::basic_string<Out>& out,
                           InvalidSequence policy) {
  // ASCII converts unit for unit: one check, one widening or narrowing copy.
  if (IsAllAscii(text)) {
    const std::size_t at = out.size();
    out.resize(at + text.size());
    std::copy(text.begin(), text.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
    return Converted();
  }
  constexpr std::size_t kUnitsPerBlock = kBlockBytes / sizeof(In);
  const std::size_t start = out.size();
  out.resize(start + (policy == InvalidSequence::Stop ? ConvertedLength(text)
                                                      : text.size() * EscapeFormOf(In{}).width()));
  Out* const begin = out.data() + start;
  Out* write = begin;
  const In* const data = text.data();
  const std::size_t size = text.size();
  std::size_t position = 0;
  ConversionResult result = Converted();
  while (position < size) {
    if (size - position >= kUnitsPerBlock && IsAsciiBlock(data + position)) {
      write = std::copy_n(data + position, kUnitsPerBlock, write);
      position += kUnitsPerBlock;
      continue;
    }
    if (static_cast<std::make_unsigned_t<In>>(data[position]) < 0x80) {
      *write++ = static_cast<Out>(data[position++]);
      continue;
    }
    const Decoded decoded = DecodeAt(text, position);
    if (decoded.units != 0) {
      write = EncodeAt(decoded.codePoint, write);
      position += decoded.units;
    } else if (policy == InvalidSequence::Stop) {
      result = UnconvertibleAt(position);
      break;
    } else {
      write = EscapeAt(data[position], write);
      ++position;
    }
  }
  out.resize(start + static_cast<std::size_t>(write - begin));
  return result;
}

}  // namespace

ConversionResult AppendUtf8AsUtf16(std::string_view utf8, std::u16string& out, InvalidSequence policy) {
  return Transcode(utf8, out, policy);
}

ConversionResult AppendUtf16AsUtf8(std::u16string_view wide, std::string& out, InvalidSequence policy) {
  return Transcode(wide, out, policy);
}

bool IsAscii(std::string_view text) noexcept { return IsAllAscii(text); }

bool IsValidUtf8(std::string_view utf8) noexcept {
  if (IsAllAscii(utf8)) return true;
  std::size_t position = 0;
  while (position < utf8.size()) {
    if (utf8.size() - position >= kBlockBytes && IsAsciiBlock(utf8.data() + position)) {
      position += kBlockBytes;
      continue;
    }
    const Decoded decoded = DecodeUtf8(utf8, position);
    if (decoded.units == 0) return false;
    position += decoded.units;
  }
  return true;
}

std::optional<char32_t> Utf16CodePointAt(std::u16string_view wide, std::size_t position) noexcept {
  const Decoded decoded = DecodeUtf16(wide, position);
  if (decoded.units == 0) return std::nullopt;
  return decoded.codePoint;
}

}  // namespace com::detail
