// SPDX-License-Identifier: MIT
// A variant value, for the few DOM calls that take several kinds of value
// (setProperty, load, save, createNode's type, insertBefore's reference node).
#pragma once

#include <cstdint>
#include <utility>
#include <variant>

#include "ostrel/com/bstring.h"
#include "ostrel/com/hresult.h"
#include "ostrel/com/ptr.h"
#include "ostrel/com/unknown.h"

namespace com {

enum class VarType { Empty, Bool, I2, I4, String, Unknown };

class Variant {
 public:
  Variant() noexcept = default;
  Variant(bool value) noexcept : m_value(value) {}                // NOLINT(google-explicit-constructor)
  Variant(std::int16_t value) noexcept : m_value(value) {}        // NOLINT(google-explicit-constructor)
  Variant(std::int32_t value) noexcept : m_value(value) {}        // NOLINT(google-explicit-constructor)
  Variant(BString value) noexcept : m_value(std::move(value)) {}  // NOLINT(google-explicit-constructor)
  // NOLINTNEXTLINE(google-explicit-constructor)
  Variant(std::u16string value) : m_value(BString(std::move(value))) {}
  Variant(const char16_t* value) : m_value(BString(value)) {}  // NOLINT(google-explicit-constructor)
  // An object variant (one reference held by the variant); null gives Empty.
  Variant(IUnknown* object) {  // NOLINT(google-explicit-constructor)
    if (object != nullptr) m_value = ComPtr<IUnknown>(object);
  }

  VarType type() const noexcept { return static_cast<VarType>(m_value.index()); }
  bool IsEmpty() const noexcept { return type() == VarType::Empty; }

  // The accessors return the value when the variant holds that kind, and a
  // zero, absent or null value otherwise.
  bool AsBool() const noexcept { return Get<bool>(false); }
  std::int16_t AsI2() const noexcept { return Get<std::int16_t>(0); }
  std::int32_t AsI4() const noexcept { return Get<std::int32_t>(0); }
  const BString& AsString() const noexcept {
    static const BString absent;
    const BString* s = std::get_if<BString>(&m_value);
    return s != nullptr ? *s : absent;
  }
  IUnknown* AsUnknown() const noexcept {
    const ComPtr<IUnknown>* u = std::get_if<ComPtr<IUnknown>>(&m_value);
    return u != nullptr ? u->get() : nullptr;
  }

  // Releases what the variant holds and makes it Empty.
  HRESULT Clear() noexcept {  // NOLINT(bugprone-exception-escape): cannot throw
    m_value = std::monostate{};
    return S_OK;
  }

 private:
  template <class V>
  V Get(V fallback) const noexcept {
    const V* v = std::get_if<V>(&m_value);
    return v != nullptr ? *v : fallback;
  }

  std::variant<std::monostate, bool, std::int16_t, std::int32_t, BString, ComPtr<IUnknown>> m_value;
};

}  // namespace com
