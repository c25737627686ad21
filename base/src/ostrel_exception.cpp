// SPDX-License-Identifier: MIT
#include "ostrel/base/ostrel_exception.h"

namespace ostrel {

// Allocates the message string at construction, so that step can throw; the pointer what() gives
// stays valid as long as one exception object still shares the string.
COstrelException::COstrelException(int nCode, const std::string& sMessage, bool bSystemError)
    : m_nCode(nCode),
      m_spMessage(std::make_shared<const std::string>(sMessage)),
      m_bSystemError(bSystemError) {}

COstrelException::COstrelException(const COstrelException& other) noexcept = default;

COstrelException& COstrelException::operator=(const COstrelException& other) noexcept = default;

COstrelException::~COstrelException() = default;

const char* COstrelException::what() const noexcept { return m_spMessage->c_str(); }

}  // namespace ostrel
