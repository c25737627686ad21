// SPDX-License-Identifier: MIT
// The lexical forms of the built-in types that the codecs of xs.h share.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "internal/binding/lexical_reader.h"
#include "internal/binding/number_text.h"
#include "ostrel/binding/facet_check.h"
#include "ostrel/binding/list.h"
#include "ostrel/binding/xs.h"

namespace ostrel::binding {
namespace {

// The integer types of fixed width take no white space around the digits:
// libxml2's validator refuses " 12 " as an int (while it reads an integer,
// a decimal or a float with it).
bool HasSurroundingSpace(std::string_view text) noexcept {
  return !text.empty() && (IsSpace(text.front()) || IsSpace(text.back()));
}

// "(+|-)?(digits(.digits?)?|.digits)((e|E)(+|-)?digits?)?": the finite form
// of xs:float and xs:double as libxml2's validator reads it, which takes an
// exponent without digits ("1e", "1e-") as a power of 0; and so do we: what
// validates must read.
bool IsFloatingForm(std::string_view text) noexcept {
  std::string_view mantissa = numbers::SplitSign(text).magnitude;
  const std::size_t exponent = mantissa.find_first_of("eE");
  if (exponent != std::string_view::npos) {
    const std::string_view power = numbers::SplitSign(mantissa.substr(exponent + 1)).magnitude;
    if (!power.empty() && !numbers::AllDigits(power)) return false;
    mantissa = mantissa.substr(0, exponent);
  }
  const std::size_t dot = mantissa.find('.');
  const std::string_view whole = mantissa.substr(0, dot);
  const std::string_view fraction =
      dot == std::string_view::npos ? std::string_view() : mantissa.substr(dot + 1);
  return (whole.empty() || numbers::AllDigits(whole)) && (fraction.empty() || numbers::AllDigits(fraction)) &&
         !(whole.empty() && fraction.empty());
}

// The number without an exponent that has no digits.
std::string_view WithoutEmptyExponent(std::string_view number) noexcept {
  const std::size_t exponent = number.find_first_of("eE");
  if (exponent == std::string_view::npos) return number;
  const std::string_view power = numbers::SplitSign(number.substr(exponent + 1)).magnitude;
  return power.empty() ? number.substr(0, exponent) : number;
}

// The power of ten of the leading digit of a number in the floating form
// that is not zero (1e-400: -400, 123.4: 2); the exponent saturates far
// beyond the range of any type.
std::int64_t LeadingPower(std::string_view number) noexcept {
  constexpr std::int64_t kSaturated = std::int64_t{1} << 40;
  const std::string_view magnitude = numbers::SplitSign(number).magnitude;
  const std::size_t e = std::min(magnitude.find_first_of("eE"), magnitude.size());
  std::int64_t power = 0;
  if (e < magnitude.size()) {
    const numbers::SignedText exponent = numbers::SplitSign(magnitude.substr(e + 1));
    for (const char digit : exponent.magnitude) power = std::min(power * 10 + (digit - '0'), kSaturated);
    if (exponent.negative) power = -power;
  }
  const std::string_view mantissa = magnitude.substr(0, e);
  const std::size_t first = mantissa.find_first_of("123456789");
  if (first == std::string_view::npos) return 0;
  const auto dot = static_cast<std::int64_t>(std::min(mantissa.find('.'), mantissa.size()));
  const auto at = static_cast<std::int64_t>(first);
  return power + (at < dot ? dot - at - 1 : dot - at);
}

// White space may come before a number and after digits, but not after
// INF or NaN (as libxml2's validator reads them).
template <typename T>
std::optional<T> Floating(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  if (text == "INF") return std::numeric_limits<T>::infinity();
  if (text == "-INF") return -std::numeric_limits<T>::infinity();
  if (text == "NaN") return std::numeric_limits<T>::quiet_NaN();
  text = numbers::Trimmed(text);
  if (!IsFloatingForm(text)) return std::nullopt;
  if (text.front() == '+') text.remove_prefix(1);
  const std::string_view number = WithoutEmptyExponent(text);
  T value{};
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // Beyond the type's range the value is the infinity of its sign, below
  // its smallest denormal the zero of its sign (IEEE rounding), as the
  // schema types define it and libxml2 reads it: a longitude of 1e-400 is 0.
  if (error == std::errc::result_out_of_range) {
    const T magnitude = LeadingPower(number) > 0 ? std::numeric_limits<T>::infinity() : T(0);
    return text.front() == '-' ? -magnitude : magnitude;
  }
  if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  return value;
}

template <typename T>
std::string FormatFloating(T value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  char text[64];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : std::string();
}

int HexDigit(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Base64Digit(char c) noexcept {
  const std::size_t index = kBase64Alphabet.find(c);
  return index == std::string_view::npos ? -1 : static_cast<int>(index);
}

// Decodes whole quanta of four characters; the last may end in "=" or "==",
// and the bits the padding leaves over must be zero.
std::optional<CBytes> DecodeBase64(std::string_view characters) {
  if (characters.size() % 4 != 0) return std::nullopt;
  CBytes bytes;
  bytes.reserve(characters.size() / 4 * 3);
  for (std::size_t start = 0; start < characters.size(); start += 4) {
    const std::string_view quantum = characters.substr(start, 4);
    const bool last = start + 4 == characters.size();
    const std::size_t padding = quantum.ends_with("==") ? 2 : quantum.ends_with('=') ? 1 : 0;
    if (padding > 0 && !last) return std::nullopt;
    std::uint32_t bits = 0;
    for (std::size_t index = 0; index < 4; ++index) {
      const int digit = index < 4 - padding ? Base64Digit(quantum[index]) : 0;
      if (digit < 0) return std::nullopt;
      bits = bits << 6 | static_cast<std::uint32_t>(digit);
    }
    const std::uint32_t unused = padding == 2 ? 0xFFFFu : padding == 1 ? 0xFFu : 0u;
    if ((bits & unused) != 0) return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(bits >> 16));
    if (padding < 2) bytes.push_back(static_cast<std::uint8_t>(bits >> 8 & 0xFF));
    if (padding < 1) bytes.push_back(static_cast<std::uint8_t>(bits & 0xFF));
  }
  return bytes;
}

// The Base64 characters of a text with its padding, or none: libxml2's
// validator passes over every other character (white space and any stray
// one, as RFC 2045 lets a decoder do), and after the first "=" takes no
// character of the alphabet.
std::optional<std::string> Base64Characters(std::string_view text) {
  std::string characters;
  characters.reserve(text.size());
  std::size_t padding = 0;
  for (const char c : text) {
    if (c == '=') {
      ++padding;
    } else if (Base64Digit(c) >= 0) {
      if (padding > 0) return std::nullopt;
      characters += c;
    }
  }
  if (padding > 2) return std::nullopt;
  characters.append(padding, '=');
  return characters;
}

}  // namespace

namespace lexical {

std::string Replaced(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (IsSpace(c)) c = ' ';
  }
  return out;
}

std::string Collapsed(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool pendingSpace = false;
  for (const char c : text) {
    if (IsSpace(c)) {
      pendingSpace = !out.empty();
      continue;
    }
    if (pendingSpace) out += ' ';
    pendingSpace = false;
    out += c;
  }
  return out;
}

std::string Normalised(std::string_view text, EWhiteSpace rule) {
  if (rule == EWhiteSpace::Preserve) return std::string(text);
  return rule == EWhiteSpace::Replace ? Replaced(text) : Collapsed(text);
}

std::optional<std::int64_t> SignedInteger(std::string_view text, std::int64_t min, std::int64_t max) {
  if (HasSurroundingSpace(text)) return std::nullopt;
  const std::optional<std::string> canonical = numbers::CanonicalInteger(text);
  if (!canonical) return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(canonical->data(), canonical->data() + canonical->size(), value);
  if (error != std::errc() || value < min || value > max) return std::nullopt;
  return value;
}

// The unsigned types take digits only, without a sign or white space.
std::optional<std::uint64_t> UnsignedInteger(std::string_view text, std::uint64_t max) {
  if (!numbers::AllDigits(text)) return std::nullopt;
  const std::optional<std::string> canonical = numbers::CanonicalInteger(text);
  if (!canonical) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(canonical->data(), canonical->data() + canonical->size(), value);
  if (error != std::errc() || value > max) return std::nullopt;
  return value;
}

std::optional<double> Double(std::string_view text) { return Floating<double>(text); }
std::optional<float> Float(std::string_view text) { return Floating<float>(text); }
std::string FormatDouble(double value) { return FormatFloating(value); }
std::string FormatFloat(float value) { return FormatFloating(value); }

bool HasValidatorDigits(std::string_view text) noexcept {
  const std::string_view magnitude = numbers::SplitSign(numbers::Trimmed(text)).magnitude;
  const std::size_t dot = magnitude.find('.');
  std::string_view whole = magnitude.substr(0, dot);
  while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
  const std::size_t fraction = dot == std::string_view::npos ? 0 : magnitude.size() - dot - 1;
  return whole.size() + fraction <= static_cast<std::size_t>(kValidatorDigits);
}

std::optional<bool> Boolean(std::string_view text) {
  text = numbers::Trimmed(text);
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return std::nullopt;
}

std::optional<CBytes> HexBinary(std::string_view text) {
  text = numbers::Trimmed(text);
  if (text.size() % 2 != 0) return std::nullopt;
  CBytes bytes;
  bytes.reserve(text.size() / 2);
  for (std::size_t index = 0; index < text.size(); index += 2) {
    const int high = HexDigit(text[index]);
    const int low = HexDigit(text[index + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  return bytes;
}

std::string FormatHexBinary(const CBytes& bytes) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const std::uint8_t byte : bytes) text.append(1, kDigits[byte >> 4]).append(1, kDigits[byte & 0xF]);
  return text;
}

std::optional<CBytes> Base64Binary(std::string_view text) {
  const std::optional<std::string> characters = Base64Characters(text);
  if (!characters) return std::nullopt;
  return DecodeBase64(*characters);
}

std::string FormatBase64Binary(const CBytes& bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t start = 0; start < bytes.size(); start += 3) {
    const std::size_t count = std::min<std::size_t>(3, bytes.size() - start);
    std::uint32_t bits = 0;
    for (std::size_t index = 0; index < 3; ++index) {
      bits = bits << 8 | (index < count ? bytes[start + index] : 0u);
    }
    for (std::size_t index = 0; index < 4; ++index) {
      text += index <= count ? kBase64Alphabet[bits >> (18 - 6 * index) & 0x3F] : '=';
    }
  }
  return text;
}

// libxml2's validator takes white space around a qualified name, but looks
// its prefix up with the white space before it, which no declaration binds:
// a prefixed name takes none before it.
std::optional<CQName> QName(std::string_view text, const CNamespaceScope& scope) {
  const bool leadingSpace = !text.empty() && IsSpace(text.front());
  text = numbers::Trimmed(text);
  const std::size_t colon = text.find(':');
  if (colon != std::string_view::npos && leadingSpace) return std::nullopt;
  CQName name;
  if (colon != std::string_view::npos) name.prefix = text.substr(0, colon);
  name.localName = text.substr(colon == std::string_view::npos ? 0 : colon + 1);
  const bool prefixOk = colon == std::string_view::npos || IsInLexicalSpace("NCName", name.prefix);
  if (!prefixOk || !IsInLexicalSpace("NCName", name.localName)) return std::nullopt;
  std::optional<std::string> uri = scope.UriOf(name.prefix);
  if (!uri) return std::nullopt;
  name.namespaceURI = std::move(*uri);
  return name;
}

std::optional<CQName> ClarkName(std::string_view text) {
  text = numbers::Trimmed(text);
  const std::size_t close = text.find('}');
  if (!text.starts_with('{') || close == std::string_view::npos) return std::nullopt;
  const std::string_view local = text.substr(close + 1);
  if (!IsInLexicalSpace("NCName", local)) return std::nullopt;
  return CQName{std::string(text.substr(1, close - 1)), std::string(local), {}};
}

bool IsQNameForm(std::string_view text) {
  text = numbers::Trimmed(text);
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return IsInLexicalSpace("NCName", text);
  return IsInLexicalSpace("NCName", text.substr(0, colon)) &&
         IsInLexicalSpace("NCName", text.substr(colon + 1));
}

std::optional<std::string> FormatQName(const CQName& value, const CNamespaceScope& scope) {
  const std::optional<std::string> prefix = scope.PrefixFor(value.namespaceURI, value.prefix);
  if (!prefix) return std::nullopt;
  if (prefix->empty()) return value.localName;
  return *prefix + ':' + value.localName;
}

}  // namespace lexical

namespace detail {

std::vector<std::string_view> ListItems(std::string_view text) {
  std::vector<std::string_view> items;
  std::size_t start = 0;
  while (start < text.size()) {
    while (start < text.size() && IsSpace(text[start])) ++start;
    std::size_t end = start;
    while (end < text.size() && !IsSpace(text[end])) ++end;
    if (end > start) items.push_back(text.substr(start, end - start));
    start = end;
  }
  return items;
}

bool MeetsListFacets(std::size_t items, std::span<const SFacet> facets) {
  for (const SFacet& facet : facets) {
    std::size_t limit = 0;
    std::from_chars(facet.value.data(), facet.value.data() + facet.value.size(), limit);
    if (facet.kind == xmldom::EValueFacet::Length && items != limit) return false;
    if (facet.kind == xmldom::EValueFacet::MinLength && items < limit) return false;
    if (facet.kind == xmldom::EValueFacet::MaxLength && items > limit) return false;
  }
  return true;
}

std::vector<SFacet> PatternsOf(std::span<const SFacet> facets) {
  std::vector<SFacet> patterns;
  for (const SFacet& facet : facets) {
    if (facet.kind == xmldom::EValueFacet::Pattern) patterns.push_back(facet);
  }
  return patterns;
}

}  // namespace detail
}  // namespace ostrel::binding
