# SPDX-License-Identifier: MIT
# CXmlException and raising the DOM error exception (paths relative to src/).
list(APPEND OSTREL_XML_ERRORS_SOURCES
  internal/xml/errors/dom_error.cpp
  internal/xml/errors/throw_xml.cpp
  internal/xml/errors/xml_exception.cpp
)
