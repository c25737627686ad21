// SPDX-License-Identifier: MIT
#include "ostrel/binding/document_class.h"

#include "internal/binding/com_check.h"
#include "ostrel/binding/text_encoding.h"

namespace ostrel::binding {
namespace {

xmldom::IXMLDOMDocument2Ptr DocumentOf(CNode& node) {
  xmldom::IXMLDOMDocument2Ptr document;
  const xmldom::IXMLDOMNodePtr dom = node.GetDOMNode();
  RaiseIfFailed(dom->get_ownerDocument(document.Receive()), dom);
  return document;
}

// A root whose namespace is not the default one is named with the prefix
// the binding declares for it (also where the scratch root binds none).
std::string RootName(const SDocumentInfo& info) {
  const std::string localName = text::NarrowFromUtf8(info.localName);
  if (info.binding->ownNamespaceAsDefault || info.namespaceURI.empty()) return localName;
  for (const SNamespaceDeclaration& declaration : info.binding->declarations) {
    if (declaration.namespaceURI == info.namespaceURI) return text::NarrowFromUtf8(declaration.prefix) + ":" + localName;
  }
  return localName;
}

}  // namespace

CTypedDoc::CTypedDoc(const SDocumentInfo& info) : m_pInfo(&info) {
  SetRootElementName(text::NarrowFromUtf8(info.namespaceURI), RootName(info));
  SetSchemaLocation(text::NarrowFromUtf8(info.schemaLocation));
}

// Wildcards, substitution groups and derived types may bring in any
// namespace of the set: each is declared once, on the root.
void CTypedDoc::OnFinalizeRootElement(CNode& root) {
  const SBindingInfo& binding = *m_pInfo->binding;
  for (const SNamespaceDeclaration& declaration : binding.declarations) {
    const bool own = binding.ownNamespaceAsDefault && declaration.namespaceURI == m_pInfo->namespaceURI;
    DeclareNamespace(root, own ? std::string() : text::NarrowFromUtf8(declaration.prefix),
                     text::NarrowFromUtf8(declaration.namespaceURI));
  }
}

std::optional<std::string> CTypedDoc::OnValidateRoot(CNode& root) {
  const xmldom::IXMLDOMDocument2Ptr document = DocumentOf(root);
  if (std::optional<std::string> mismatch =
          RootMismatch(document, m_pInfo->namespaceURI, m_pInfo->localName, "The document")) {
    return mismatch;
  }
  const xmldom::IXMLDOMSchemaCollectionPtr schemas = Schemas();
  RaiseIfFailed(document->putref_schemas(com::Variant(static_cast<com::IUnknown*>(schemas.get()))), document);
  return std::nullopt;
}

}  // namespace ostrel::binding
