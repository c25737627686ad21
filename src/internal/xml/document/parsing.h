// SPDX-License-Identifier: MIT
// Loading a location into a DOM document and reading why a parse failed.
// Shared by CDoc::Load, CDoc::Validate and CNode::Transform.
#pragma once

#include <string>

#include "ostrel/xmldom.h"

namespace ostrel::document {

// Calls load on `document` with `location` (process code page); true when it
// parsed.
bool LoadLocation(const xmldom::IXMLDOMDocument2Ptr& document, const std::string& location);

// The reason of `document`'s last parse failure, in the process code page.
std::string LastParseReason(const xmldom::IXMLDOMDocument2Ptr& document);

// The reason a parse-error object gives, in the process code page ("" when
// it has none).
std::string ReasonOf(const xmldom::IXMLDOMParseErrorPtr& error);

}  // namespace ostrel::document
