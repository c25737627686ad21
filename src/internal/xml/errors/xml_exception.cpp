// SPDX-License-Identifier: MIT
#include "ostrel/xml/xml_exception.h"

namespace ostrel {

// The flag of the base tells system failures apart; nothing the library
// detects itself is one.
CXmlException::CXmlException(int code, const std::string& message) : COstrelException(code, message, false) {}

CXmlException::CXmlException(const CXmlException& other) = default;

CXmlException& CXmlException::operator=(const CXmlException& other) = default;

CXmlException::~CXmlException() = default;

}  // namespace ostrel
