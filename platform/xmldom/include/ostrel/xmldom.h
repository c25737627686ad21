// The DOM service: document creation, the IXMLDOM* interfaces and their
// counted smart pointers.
#pragma once

#include "ostrel/com/ptr.h"
#include "ostrel/xmldom/interfaces.h"

#define OSTREL_XMLDOM_API __attribute__((visibility("default")))

namespace xmldom {

// A new, empty DOMDocument40 answering `iid` (one reference for the caller).
// Defaults: async true, validateOnParse true, preserveWhiteSpace false,
// NewParser false, no selection namespaces.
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

}  // namespace xmldom
