// SPDX-License-Identifier: MIT
#include "internal/xml/errors/throw_xml.h"

#include "ostrel/xml/xml_exception.h"

namespace ostrel::errors {

// The message passes through unchanged, and no thread error information is read.
void ThrowXml(const std::string& message) { throw CXmlException(0, message); }

}  // namespace ostrel::errors
