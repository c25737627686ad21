// SPDX-License-Identifier: MIT
#include "ostrel/binding/facet_check.h"

#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "internal/binding/com_check.h"
#include "ostrel/binding/text_encoding.h"

namespace ostrel::binding {
namespace {

// Decides whether a text is a valid value of an XML Schema built-in type, with or without extra
// facets. IsInLexicalSpace first asks AsciiVerdict, whose short rules settle ASCII text of the
// name types and of language; the rest goes to a compiled check that BuiltinCheck keeps per type.
// CFacetCheck compiles a check of its own in the constructor and runs it in Accepts. Both routes
// create checks through Compiled and run them through Verdict, so failed HRESULTs are dealt with
// in those two places.
bool IsAsciiLetter(char c) noexcept { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) noexcept { return c >= '0' && c <= '9'; }
bool IsNameStart(char c) noexcept { return IsAsciiLetter(c) || c == '_'; }
bool IsNameChar(char c) noexcept { return IsNameStart(c) || IsAsciiDigit(c) || c == '-' || c == '.'; }

bool AllOf(std::string_view text, bool (*test)(char) noexcept) noexcept {
  for (const char c : text) {
    if (!test(c)) return false;
  }
  return true;
}

bool IsAsciiNCName(std::string_view text) noexcept {
  return !text.empty() && IsNameStart(text.front()) && AllOf(text.substr(1), IsNameChar);
}

bool IsAsciiName(std::string_view text) noexcept {
  const auto nameChar = [](char c) noexcept { return IsNameChar(c) || c == ':'; };
  const auto nameStart = [](char c) noexcept { return IsNameStart(c) || c == ':'; };
  return !text.empty() && nameStart(text.front()) && AllOf(text.substr(1), nameChar);
}

bool IsAsciiNmtoken(std::string_view text) noexcept {
  // Unlike a Name there is no rule for the first character, so "-1" passes. AllOf is true for
  // empty text, hence the separate test.
  return !text.empty() && AllOf(text, [](char c) noexcept { return IsNameChar(c) || c == ':'; });
}

// [a-zA-Z]{1,8}(-[a-zA-Z0-9]{1,8})*
bool IsAsciiLanguage(std::string_view text) noexcept {
  bool first = true;
  while (true) {
    const std::size_t dash = text.find('-');
    const std::string_view part = text.substr(0, dash);
    const bool letters = AllOf(part, [](char c) noexcept { return IsAsciiLetter(c); });
    const bool alphanumerics =
        AllOf(part, [](char c) noexcept { return IsAsciiLetter(c) || IsAsciiDigit(c); });
    // For "en-US" the part "en" must be letters and "US" may hold digits too. A trailing dash, as
    // in "en-", leaves an empty last part, which AllOf would accept, so emptiness is tested here.
    if (part.empty() || part.size() > 8 || !(first ? letters : alphanumerics)) return false;
    if (dash == std::string_view::npos) return true;
    text.remove_prefix(dash + 1);
    first = false;
  }
}

// The verdict for ASCII text of the name types, where the rules are short;
// none for other types and texts.
std::optional<bool> AsciiVerdict(std::string_view builtinType, std::string_view text) {
  // None means undecided, not refused: names may also hold letters beyond ASCII, which the rules
  // here do not know.
  if (!text::IsAscii(text)) return std::nullopt;
  if (builtinType == "NCName" || builtinType == "ID" || builtinType == "IDREF" || builtinType == "ENTITY") {
    return IsAsciiNCName(text);
  }
  if (builtinType == "Name") return IsAsciiName(text);
  if (builtinType == "NMTOKEN") return IsAsciiNmtoken(text);
  if (builtinType == "language") return IsAsciiLanguage(text);
  return std::nullopt;
}

std::unique_ptr<xmldom::CValueCheck> Compiled(std::string_view builtinType,
                                              const std::vector<xmldom::SValueFacet>& facets) {
  std::unique_ptr<xmldom::CValueCheck> check;
  std::string failure;
  const com::HRESULT hr = xmldom::CValueCheck::Create(builtinType, facets, check, failure);
  // Handled before RaiseIfFailed so that the caller gets std::invalid_argument with the failure
  // text.
  if (hr == com::E_INVALIDARG) throw std::invalid_argument(failure);
  RaiseIfFailed(hr);
  return check;
}

bool Verdict(const xmldom::CValueCheck& check, std::string_view text) {
  bool accepted = false;
  RaiseIfFailed(check.Check(text::Utf8FromNarrow(text), accepted));
  return accepted;
}

// One check per built-in type, made on first use and kept: checks never
// change, so the lock guards only the table.
const xmldom::CValueCheck& BuiltinCheck(std::string_view builtinType) {
  static std::mutex lock;
  static std::map<std::string, std::unique_ptr<xmldom::CValueCheck>, std::less<>> checks;
  const std::lock_guard<std::mutex> guard(lock);
  auto found = checks.find(builtinType);
  // Compiled runs before the table is changed, so if it throws, no entry is left behind and the
  // next call tries again.
  if (found == checks.end())
    found = checks.emplace(std::string(builtinType), Compiled(builtinType, {})).first;
  // The reference outlives the lock because entries are never erased or replaced.
  return *found->second;
}

}  // namespace

CFacetCheck::CFacetCheck(std::string_view builtinType, std::span<const SFacet> facets) {
  std::vector<xmldom::SValueFacet> compiled;
  compiled.reserve(facets.size());
  for (const SFacet& facet : facets) compiled.push_back({facet.kind, std::string(facet.value), facet.step});
  m_check = Compiled(builtinType, compiled);
}

CFacetCheck::~CFacetCheck() = default;

bool CFacetCheck::Accepts(std::string_view text) const { return Verdict(*m_check, text); }

bool IsInLexicalSpace(std::string_view builtinType, std::string_view text) {
  // The condition tests whether there is a verdict, not its value: a false verdict is final and is
  // returned without running the compiled check.
  if (const std::optional<bool> verdict = AsciiVerdict(builtinType, text)) return *verdict;
  return Verdict(BuiltinCheck(builtinType), text);
}

}  // namespace ostrel::binding
