// SPDX-License-Identifier: MIT
// The exception that carries a failed COM call's result code and, when the
// failing object offered it, its error information.
#pragma once

#include <exception>
#include <string>

#include "ostrel/com/error_info.h"
#include "ostrel/com/export.h"
#include "ostrel/com/hresult.h"

namespace com {

class OSTREL_COM_API _com_error : public std::exception {  // NOLINT(readability-identifier-naming)
 public:
  // Takes one reference to `info` when it is set (the exception holds its own).
  explicit _com_error(HRESULT hr, IErrorInfo* info = nullptr);
  _com_error(const _com_error& other);
  _com_error& operator=(const _com_error& other);
  ~_com_error() override;

  HRESULT Error() const noexcept { return m_hr; }
  // The error information's description in the process code page; empty when
  // there is none. Text the code page cannot hold is given as UTF-8.
  std::string Description() const { return m_description; }
  // The error information (a new reference for the caller), or null.
  IErrorInfo* ErrorInfo() const noexcept;
  // "0x80004003" followed by ": " and the description when there is one.
  const char* what() const noexcept override { return m_what.c_str(); }

 private:
  HRESULT m_hr;
  IErrorInfo* m_info = nullptr;
  std::string m_description;
  std::string m_what;
};

}  // namespace com
