// SPDX-License-Identifier: MIT
// Owning pointers for the libxml2 resources of the generator.
#pragma once

#include <libxml/tree.h>
#include <libxml/xmlmemory.h>

#include <memory>

namespace ostrel::xsd {

struct XmlDocFree {
  void operator()(xmlDocPtr doc) const noexcept { xmlFreeDoc(doc); }
};
using XmlDocPtr = std::unique_ptr<xmlDoc, XmlDocFree>;

struct XmlCharFree {
  void operator()(xmlChar* text) const noexcept { xmlFree(text); }
};
using XmlCharPtr = std::unique_ptr<xmlChar, XmlCharFree>;

}  // namespace ostrel::xsd
