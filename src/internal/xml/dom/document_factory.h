// SPDX-License-Identifier: MIT
// Making the DOM documents of the library.
//
// CreateDocument gives a new, empty DOMDocument40 with its defaults, or an
// empty pointer when it cannot be created: the failure then surfaces as
// E_POINTER at the first call made through it, and the creation's own code
// is not reported. Each caller applies the settings it needs, in its own
// order, through dom::Call on the put_* properties; UseNewParser is the
// "NewParser" property every document of the library gets.
#pragma once

#include "ostrel/xmldom.h"

namespace ostrel::dom {

xmldom::IXMLDOMDocument2Ptr CreateDocument();

// setProperty("NewParser", true).
void UseNewParser(const xmldom::IXMLDOMDocument2Ptr& document);

}  // namespace ostrel::dom
