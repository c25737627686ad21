// SPDX-License-Identifier: MIT
// A node's markup as narrow text, through the DOM service's private UTF-8
// markup (internal/xmldom/utf8_markup.h) where the process code page is UTF-8:
// a saved document is then made once, not widened to UTF-16 and narrowed
// back. Otherwise, and for objects of another DOM implementation, get_xml.
#pragma once

#include <string>

#include "ostrel/xmldom.h"

namespace ostrel::dom {

// The markup get_xml gives for `node`, in the process code page. A failure
// raises com::_com_error (E_POINTER for a null node).
std::string Markup(const xmldom::IXMLDOMNodePtr& node);

}  // namespace ostrel::dom
