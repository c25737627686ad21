// SPDX-License-Identifier: MIT
// A private interface between the DOM service and the library (not
// installed): a node's markup in UTF-8, for callers that want it so. The
// library saves whole documents to strings; through get_xml the markup would
// be made in UTF-8, widened to UTF-16 and narrowed back, three copies of a
// document at once.
//
// Asked of a node object or the document object of the DOM service with
// kUtf8MarkupIid, QueryInterface answers a borrowed pointer (no reference
// added) to the service's one markup object, which lives as long as the
// service; other objects refuse the IID.
#pragma once

#include <string>

#include "ostrel/xmldom/interfaces.h"

namespace xmldom {

constexpr IID kUtf8MarkupIid{0x6f1d0e52, 0x4c1a, 0x4b8e, {0x9a, 0x11, 0x5e, 0x2b, 0x7d, 0x90, 0x13, 0x06}};

class IUtf8Markup {
 public:
  // *out = the markup get_xml gives for `node`, in UTF-8. Fails as get_xml
  // fails (with the thread's error information for IXMLDOMNode), leaving
  // *out empty.
  virtual HRESULT xml(IXMLDOMNode* node, std::string* out) = 0;

 protected:
  ~IUtf8Markup() = default;
};

}  // namespace xmldom
