// SPDX-License-Identifier: MIT
#include "conversion_report.h"

#include <algorithm>
#include <string>
#include <type_traits>

#include "hex.h"
#include "ostrel/com/error_info.h"
#include "utf_transcode.h"

namespace com::detail {
namespace {

// How much text on each side of the failure the description shows.
constexpr std::size_t kContext = 24;
// Conversions are not calls through an interface.
constexpr IID kNoInterface{};

// Pads with zeros to exactly `digits` digits and drops higher ones, so Hex(0xE9, 4) gives "00E9".
std::string Hex(unsigned value, int digits) {
  std::string text;
  AppendHex(text, value, digits);
  return text;
}

// Printable ASCII stays as it is; every other unit is escaped, so that the
// description is plain ASCII whatever the text and the code page.
template <class Unit>
void AppendShown(Unit unit, std::string& out) {
  // Going through the unsigned type keeps a byte within 0..0xFF even where char is signed: 0xE9
  // stays 0xE9 instead of becoming 0xFFFFFFE9.
  const auto value = static_cast<unsigned>(static_cast<std::make_unsigned_t<Unit>>(unit));
  // Escaping these two keeps a literal backslash distinct from the escapes below, and a quote in
  // the text distinct from the closing one.
  if (value == '\\' || value == '"') {
    out.push_back('\\');
    out.push_back(static_cast<char>(value));
  } else if (value >= 0x20 && value < 0x7F) {
    out.push_back(static_cast<char>(value));
  } else if constexpr (sizeof(Unit) == 1) {
    out += "\\x" + Hex(value, 2);
  } else {
    out += "\\u" + Hex(value, 4);
  }
}

// The text around `position` (the whole text when that is short), quoted.
template <class Unit>
std::string Excerpt(std::basic_string_view<Unit> text, std::size_t position) {
  // The test keeps the unsigned subtraction from wrapping near the start. In a text of 200 units,
  // position 100 shows units 76 to 123 with dots on both sides; position 10 shows units 0 to 33
  // with dots only at the end.
  const std::size_t first = position > kContext ? position - kContext : 0;
  const std::size_t last = std::min(text.size(), position + kContext);
  std::string shown = first > 0 ? "\"..." : "\"";
  for (std::size_t i = first; i < last; ++i) AppendShown(text[i], shown);
  shown += last < text.size() ? "...\"" : "\"";
  return shown;
}

HRESULT Report(HRESULT hr, const std::string& description) {
  std::u16string wide;
  // The result can be ignored because Escape never fails on invalid input; a stray byte in a code
  // page name just shows as an escape.
  AppendUtf8AsUtf16(description, wide, InvalidSequence::Escape);
  return ReportError(hr, kNoInterface, wide);
}

HRESULT ReportUnsupported(std::string_view code_page) {
  return Report(E_FAIL, "Cannot convert text: iconv has no converter for the character set " +
                            std::string(code_page) + ".");
}

// `position` must be less than wide.size(), since the unit there is read.
std::string UnitProblem(std::u16string_view wide, std::size_t position, std::string_view code_page) {
  const std::string where = "at position " + std::to_string(position) + ", ";
  const std::optional<char32_t> code_point = Utf16CodePointAt(wide, position);
  if (!code_point) return where + "the unit \\u" + Hex(wide[position], 4) + " is an unpaired surrogate";
  // Supplementary code points get six digits, others four: U+01F600, U+20AC.
  return where + "U+" + Hex(*code_point, *code_point > 0xFFFF ? 6 : 4) + " has no equivalent in " +
         std::string(code_page);
}

// `problem` says what failed where; it is empty when iconv did not say where.
HRESULT ReportUnconvertible(const std::string& excerpt, std::string_view from, std::string_view to,
                            const std::string& problem) {
  std::string description =
      "Cannot convert the text " + excerpt + " from " + std::string(from) + " to " + std::string(to);
  description += problem.empty() ? " without loss." : ": " + problem + ".";
  return Report(E_NO_UNICODE_TRANSLATION, description);
}

}  // namespace

HRESULT ReportNarrowToUtf16Failure(const ConversionResult& result, std::string_view narrow,
                                   std::string_view code_page) {
  if (result.error == ConversionError::UnsupportedCodePage) return ReportUnsupported(code_page);
  // Without a position the excerpt falls back to the first 24 bytes, and the empty `problem`
  // selects the "without loss" ending.
  const std::size_t position = result.position.value_or(0);
  const std::string problem = result.position ? "the bytes at offset " + std::to_string(position) +
                                                    " are not valid " + std::string(code_page)
                                              : "";
  return ReportUnconvertible(Excerpt(narrow, position), code_page, "UTF-16", problem);
}

HRESULT ReportUtf16ToNarrowFailure(const ConversionResult& result, std::u16string_view wide,
                                   std::string_view code_page) {
  if (result.error == ConversionError::UnsupportedCodePage) return ReportUnsupported(code_page);
  // Counts UTF-16 units, so an earlier surrogate pair advances it by two.
  const std::size_t position = result.position.value_or(0);
  const std::string problem = result.position ? UnitProblem(wide, position, code_page) : "";
  return ReportUnconvertible(Excerpt(wide, position), "UTF-16", code_page, problem);
}

}  // namespace com::detail
