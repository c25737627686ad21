#include "utf_transcode.h"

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
  char32_t code_point = 0;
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
  unsigned char second_min = 0x80;
  unsigned char second_max = 0xBF;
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
    const unsigned char min = i == 1 ? shape.second_min : 0x80;
    const unsigned char max = i == 1 ? shape.second_max : 0xBF;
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

void AppendAsUtf16(char32_t code_point, std::u16string& out) {
  if (code_point < kFirstSupplementary) {
    out.push_back(static_cast<char16_t>(code_point));
    return;
  }
  const char32_t offset = code_point - kFirstSupplementary;
  out.push_back(static_cast<char16_t>(kHighSurrogateFirst + (offset >> 10)));
  out.push_back(static_cast<char16_t>(kLowSurrogateFirst + (offset & 0x3FFu)));
}

void AppendAsUtf8(char32_t code_point, std::string& out) {
  const auto push = [&](char32_t byte) { out.push_back(static_cast<char>(byte)); };
  if (code_point < 0x80) {
    push(code_point);
  } else if (code_point < 0x800) {
    push(0xC0 | (code_point >> 6));
    push(0x80 | (code_point & 0x3F));
  } else if (code_point < kFirstSupplementary) {
    push(0xE0 | (code_point >> 12));
    push(0x80 | ((code_point >> 6) & 0x3F));
    push(0x80 | (code_point & 0x3F));
  } else {
    push(0xF0 | (code_point >> 18));
    push(0x80 | ((code_point >> 12) & 0x3F));
    push(0x80 | ((code_point >> 6) & 0x3F));
    push(0x80 | (code_point & 0x3F));
  }
}

// Writes `marker` and `value` as `digits` hex digits ("\xFF").
template <class String>
void AppendEscape(String& out, char marker, unsigned value, int digits) {
  out.push_back('\\');
  out.push_back(static_cast<typename String::value_type>(marker));
  AppendHex(out, value, digits);
}

// The one transcoding loop: decode with `decode`, encode with `encode`, and
// treat invalid input as `policy` says.
template <class In, class Out, class Decode, class Encode, class Escape>
ConversionResult Transcode(In text, Out& out, InvalidSequence policy, Decode decode, Encode encode,
                           Escape escape) {
  out.reserve(out.size() + text.size());
  std::size_t position = 0;
  while (position < text.size()) {
    const Decoded decoded = decode(text, position);
    if (decoded.units != 0) {
      encode(decoded.code_point, out);
      position += decoded.units;
      continue;
    }
    if (policy == InvalidSequence::Stop) return UnconvertibleAt(position);
    escape(text[position], out);
    ++position;
  }
  return Converted();
}

}  // namespace

ConversionResult AppendUtf8AsUtf16(std::string_view utf8, std::u16string& out, InvalidSequence policy) {
  return Transcode(utf8, out, policy, DecodeUtf8, AppendAsUtf16, [](char byte, std::u16string& o) {
    AppendEscape(o, 'x', static_cast<unsigned char>(byte), 2);
  });
}

ConversionResult AppendUtf16AsUtf8(std::u16string_view wide, std::string& out, InvalidSequence policy) {
  return Transcode(wide, out, policy, DecodeUtf16, AppendAsUtf8,
                   [](char16_t unit, std::string& o) { AppendEscape(o, 'u', unit, 4); });
}

std::optional<char32_t> Utf16CodePointAt(std::u16string_view wide, std::size_t position) noexcept {
  const Decoded decoded = DecodeUtf16(wide, position);
  if (decoded.units == 0) return std::nullopt;
  return decoded.code_point;
}

}  // namespace com::detail
