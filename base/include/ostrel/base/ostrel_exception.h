// SPDX-License-Identifier: MIT
// The base of the exceptions thrown by the Ostrel libraries.
#pragma once

#include <exception>
#include <memory>
#include <string>

#include "ostrel/base/export.h"

namespace ostrel {

// A failure with a numeric code and a message. It derives from
// std::exception, so ordinary C++ handlers can catch it; what() is the
// message.
//
// Copying never throws: copies share the one immutable message.
class OSTREL_BASE_API COstrelException : public std::exception {
 public:
  // `bSystemError` tells whether the failure came from the system or the
  // run-time environment (out of memory, a file that cannot be opened) rather
  // than from the caller's use of the library or its data. The XML library
  // always passes false.
  COstrelException(int nCode, const std::string& sMessage, bool bSystemError);
  COstrelException(const COstrelException& other) noexcept;
  COstrelException& operator=(const COstrelException& other) noexcept;
  ~COstrelException() override;

  int GetCode() const noexcept { return m_nCode; }
  std::string GetMessage() const { return *m_spMessage; }
  bool IsSystemError() const noexcept { return m_bSystemError; }
  const char* what() const noexcept override;

 private:
  int m_nCode;
  std::shared_ptr<const std::string> m_spMessage;
  bool m_bSystemError;
};

}  // namespace ostrel
