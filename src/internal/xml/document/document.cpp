// SPDX-License-Identifier: MIT
// The instance side of CDoc: the root settings, their copies, and the
// namespace declarations of derived documents.
#include <utility>

#include "ostrel/xml/doc.h"

namespace ostrel {

CDoc::CDoc() = default;
CDoc::CDoc(const CDoc& other) = default;
CDoc& CDoc::operator=(const CDoc& other) = default;
CDoc::~CDoc() = default;

void CDoc::SetEncoding(const std::string& encoding) { m_sEncoding = encoding; }

void CDoc::SetRootElementName(std::string namespaceURI, std::string name) {
  m_sRootElementName = std::move(name);
  m_sNamespaceURI = std::move(namespaceURI);
}

void CDoc::SetSchemaLocation(const std::string& schemaLocation) { m_sSchemaLocation = schemaLocation; }

void CDoc::SetDTDLocation(const std::string& dtdLocation) { m_sDTDLocation = dtdLocation; }

void CDoc::SetIndent(bool indent) { m_indent = indent; }

void CDoc::DeclareNamespace(CNode& node, const std::string& prefix, const std::string& namespaceURI) {
  node.DeclareNamespace(prefix, namespaceURI);
}

}  // namespace ostrel
