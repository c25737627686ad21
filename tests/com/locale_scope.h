// SPDX-License-Identifier: MIT
// Switches LC_CTYPE for one test and restores it afterwards.
#pragma once

#include <clocale>
#include <string>

namespace com_test {

class LocaleScope {
 public:
  // Ok() is false when the locale is not installed.
  explicit LocaleScope(const char* name) : previous_(std::setlocale(LC_CTYPE, nullptr)) {
    ok_ = std::setlocale(LC_CTYPE, name) != nullptr;
  }
  LocaleScope(const LocaleScope&) = delete;
  LocaleScope& operator=(const LocaleScope&) = delete;
  ~LocaleScope() { std::setlocale(LC_CTYPE, previous_.c_str()); }

  bool Ok() const { return ok_; }

 private:
  std::string previous_;
  bool ok_ = false;
};

}  // namespace com_test
