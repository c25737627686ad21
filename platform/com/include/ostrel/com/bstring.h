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
  BString(std::u16string text) noexcept : text_(std::move(text)), present_(true) {}
  BString(std::u16string_view text) : text_(text), present_(true) {}
  BString(const char16_t* text) : present_(text != nullptr) {
    if (text != nullptr) text_ = text;
  }

  static BString Absent() noexcept { return {}; }

  bool IsAbsent() const noexcept { return !present_; }
  // True when absent or of length zero.
  bool empty() const noexcept { return text_.empty(); }
  std::size_t size() const noexcept { return text_.size(); }
  const char16_t* data() const noexcept { return text_.data(); }
  const std::u16string& str() const noexcept { return text_; }
  std::u16string_view view() const noexcept { return text_; }
  // Moves the text out; the string becomes absent.
  std::u16string Release() noexcept {
    present_ = false;
    return std::move(text_);
  }

  friend bool operator==(const BString& a, const BString& b) noexcept {
    return a.present_ == b.present_ && a.text_ == b.text_;
  }

 private:
  std::u16string text_;
  bool present_ = false;
};

}  // namespace com
