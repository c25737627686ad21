# SPDX-License-Identifier: MIT
# CXmlException and raising the DOM error exception (paths relative to src/).
list(APPEND OSTREL_XML_ERRORS_SOURCES
  ostrel/xml/errors/dom_error.cpp
  ostrel/xml/errors/throw_xml.cpp
  ostrel/xml/errors/xml_exception.cpp
)
