// SPDX-License-Identifier: MIT
// CInteger: an exact xs:integer.
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "ostrel/binding/export.h"

namespace ostrel::binding {

// An xs:integer of any size (and the unbounded types derived from it:
// nonNegativeInteger, positiveInteger, ...), exact. Kept in its canonical
// text ("-12", "0"); values compare in the value space (+007 == 7).
class OSTREL_BINDING_API CInteger {
 public:
  CInteger() : m_sText(1, '0') {}
  template <std::integral Integer>
  CInteger(Integer value) : m_sText(std::to_string(value)) {}  // NOLINT(google-explicit-constructor)

  // The value of "[+|-]digits" (surrounding white space ignored), or none.
  static std::optional<CInteger> Parse(std::string_view text);

  const std::string& Text() const noexcept { return m_sText; }
  std::optional<std::int64_t> ToInt64() const noexcept;
  std::optional<std::uint64_t> ToUInt64() const noexcept;
  bool IsNegative() const noexcept { return m_sText.front() == '-'; }
  bool IsZero() const noexcept { return m_sText == "0"; }

  friend bool operator==(const CInteger& a, const CInteger& b) noexcept { return a.m_sText == b.m_sText; }
  friend OSTREL_BINDING_API std::strong_ordering operator<=>(const CInteger& a, const CInteger& b) noexcept;

 private:
  struct CanonicalText {};
  CInteger(CanonicalText, std::string text) : m_sText(std::move(text)) {}

  std::string m_sText;
};

}  // namespace ostrel::binding
