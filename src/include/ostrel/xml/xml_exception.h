// SPDX-License-Identifier: MIT
// The library's own exception.
#pragma once

#include <string>

#include "ostrel/base/ostrel_exception.h"
#include "ostrel/xml/export.h"

namespace ostrel {

// Thrown by value for every failure the library detects itself: a document
// or stylesheet that does not parse, a document that does not validate, a
// root element without a name, a node that is not at the asked position.
// The code is always 0; the message says what went wrong. Catch it as
// CXmlException or as COstrelException. Failures of the DOM service arrive as
// com::_com_error instead.
class OSTREL_XML_API CXmlException : public COstrelException {
 public:
  CXmlException(int code, const std::string& message);
  CXmlException(const CXmlException& other);
  CXmlException& operator=(const CXmlException& other);
  ~CXmlException() override;
};

}  // namespace ostrel
