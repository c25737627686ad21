// SPDX-License-Identifier: MIT
// Switches LC_CTYPE for one test and restores it afterwards.
#pragma once

#include <clocale>
#include <string>

namespace com_test {

class LocaleScope {
 public:
  // Ok() is false when the locale is not installed.
  explicit LocaleScope(const char* name) : m_previous(std::setlocale(LC_CTYPE, nullptr)) {
    m_ok = std::setlocale(LC_CTYPE, name) != nullptr;
  }
  LocaleScope(const LocaleScope&) = delete;
  LocaleScope& operator=(const LocaleScope&) = delete;
  ~LocaleScope() { std::setlocale(LC_CTYPE, m_previous.c_str()); }

  bool Ok() const { return m_ok; }

 private:
  std::string m_previous;
  bool m_ok = false;
};

}  // namespace com_test
