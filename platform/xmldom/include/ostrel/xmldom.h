// SPDX-License-Identifier: MIT
// The DOM service: document creation, the IXMLDOM* interfaces and their
// counted smart pointers.
#pragma once

#include <cstdint>

#include "ostrel/com/ptr.h"
#include "ostrel/xmldom/interfaces.h"

#define OSTREL_XMLDOM_API __attribute__((visibility("default")))

namespace xmldom {

// A new, empty DOMDocument40 answering `iid` (one reference for the caller).
// Defaults: async true, validateOnParse true, preserveWhiteSpace false,
// NewParser false, Indent false, no selection namespaces.
OSTREL_XMLDOM_API HRESULT CreateDOMDocument40(const IID& iid, void** out) noexcept;

using IXMLDOMNodePtr = com::ComPtr<IXMLDOMNode>;
using IXMLDOMNodeListPtr = com::ComPtr<IXMLDOMNodeList>;
using IXMLDOMNamedNodeMapPtr = com::ComPtr<IXMLDOMNamedNodeMap>;
using IXMLDOMParseErrorPtr = com::ComPtr<IXMLDOMParseError>;
using IXMLDOMDocument2Ptr = com::ComPtr<IXMLDOMDocument2>;
using IXMLDOMElementPtr = com::ComPtr<IXMLDOMElement>;
using IXMLDOMAttributePtr = com::ComPtr<IXMLDOMAttribute>;
using IXMLDOMCharacterDataPtr = com::ComPtr<IXMLDOMCharacterData>;
using IXMLDOMTextPtr = com::ComPtr<IXMLDOMText>;
using IXMLDOMCommentPtr = com::ComPtr<IXMLDOMComment>;
using IXMLDOMProcessingInstructionPtr = com::ComPtr<IXMLDOMProcessingInstruction>;
using IXMLDOMDocumentFragmentPtr = com::ComPtr<IXMLDOMDocumentFragment>;
using IXMLDOMSchemaCollectionPtr = com::ComPtr<IXMLDOMSchemaCollection>;

// Bounds of every XSLT transformation (transformNode), so that a stylesheet,
// hostile or mistaken, cannot take the process's memory or stack: a
// transformation that would pass one fails with E_FAIL and a description
// naming the limit. Process-wide; set them from any thread, at any time (a
// transformation takes the values in force when it starts).
// The field names are installed API that callers compile against, older than
// the project's naming rule, so they keep their form.
// NOLINTBEGIN(readability-identifier-naming)
struct TransformLimits {
  // Memory libxml2 and libxslt hold for the transformation at any moment:
  // the compiled stylesheet, a copy of the source where one is made, the
  // result tree, the values of expressions and the serialised output.
  std::uint64_t max_memory_bytes = std::uint64_t{1} << 30;
  // The serialised output, in bytes as written in its output encoding.
  std::uint64_t max_output_bytes = std::uint64_t{256} << 20;
  // Nested template calls (xsl:apply-templates, xsl:call-template).
  std::int32_t max_depth = 3000;
  // Variables and parameters alive at once.
  std::int32_t max_variables = 15000;
};
// NOLINTEND(readability-identifier-naming)

OSTREL_XMLDOM_API TransformLimits GetTransformLimits() noexcept;
OSTREL_XMLDOM_API void SetTransformLimits(const TransformLimits& limits) noexcept;

}  // namespace xmldom
