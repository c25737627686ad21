// SPDX-License-Identifier: MIT
// The UTF-16 string of the COM side. It can be absent, which is not the same
// as empty: the DOM reports "no namespace URI" as absent and "" as empty.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace com {

class BString {
 public:
  BString() noexcept = default;  // absent
  BString(std::u16string text) noexcept : m_text(std::move(text)), m_present(true) {}
  BString(std::u16string_view text) : m_text(text), m_present(true) {}
  BString(const char16_t* text) : m_present(text != nullptr) {
    if (text != nullptr) m_text = text;
  }

  static BString Absent() noexcept { return {}; }

  bool IsAbsent() const noexcept { return !m_present; }
  // True when absent or of length zero.
  bool empty() const noexcept { return m_text.empty(); }
  std::size_t size() const noexcept { return m_text.size(); }
  const char16_t* data() const noexcept { return m_text.data(); }
  const std::u16string& str() const noexcept { return m_text; }
  std::u16string_view view() const noexcept { return m_text; }
  // Moves the text out; the string becomes absent.
  std::u16string Release() noexcept {
    m_present = false;
    return std::move(m_text);
  }

  friend bool operator==(const BString& a, const BString& b) noexcept {
    return a.m_present == b.m_present && a.m_text == b.m_text;
  }

 private:
  std::u16string m_text;
  bool m_present = false;
};

}  // namespace com
