// SPDX-License-Identifier: MIT
// CTypedDoc: the base of every generated document class, and the constant
// descriptions it reads. A document class is a table entry (its root
// element, the schema location its documents name, its binding), so that
// what every document class of a binding does is written once, here: the
// namespaces declared on a finalized root, the root check of loading and
// validation, and the binding's schemas given to documents to validate
// against.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ostrel/binding/binding_schemas.h"
#include "ostrel/binding/document_root.h"
#include "ostrel/binding/export.h"
#include "ostrel/xml.h"

namespace ostrel::binding {

// A namespace the binding declares on the roots of its documents (UTF-8,
// as generated code holds names).
struct SNamespaceDeclaration {
  std::string_view prefix;
  std::string_view namespaceURI;
};

// What the document classes of one binding share.
struct SBindingInfo {
  // Every namespace of the schema set but the xml one, with its prefix.
  std::span<const SNamespaceDeclaration> declarations;
  // A document's own namespace is declared as the default namespace (not
  // when elements without namespace occur in the set, nor when its values
  // may be qualified names); else its root is named with its prefix.
  bool ownNamespaceAsDefault;
  const CBindingSchemas& (*schemas)();
};

// One document class: its root element, the schema location its documents
// name in xsi:schemaLocation (a hint for other readers), its binding.
struct SDocumentInfo {
  std::string_view namespaceURI;
  std::string_view localName;
  std::string_view schemaLocation;
  const SBindingInfo* binding;
};

// Validation (CDoc::Validate, CDoc::CheckValidity) of a document class
// checks the document against the schemas the binding was generated from,
// compiled once per process from the binding itself: a document cannot
// bring schemas of its own for the binding's namespaces, and no file of the
// schema set is needed where the program runs. Hints for other namespaces
// (extensions under lax wildcards) are resolved as for any document. A
// document whose root is not the class's root element is refused, naming
// both.
class OSTREL_BINDING_API CTypedDoc : public CDoc {
 public:
  const SDocumentInfo& Info() const noexcept { return *m_pInfo; }
  // The binding's compiled schemas (raises CXmlException should they not
  // compile).
  xmldom::IXMLDOMSchemaCollectionPtr Schemas() const { return m_pInfo->binding->schemas().Collection(); }

 protected:
  explicit CTypedDoc(const SDocumentInfo& info);

  // A loaded file or text whose root is the class's root element, as Root.
  template <typename Root>
  Root LoadRoot(const std::string& path) {
    return CheckedRoot<Root>(Load(path), m_pInfo->namespaceURI, m_pInfo->localName, path);
  }
  template <typename Root>
  Root LoadRootFromString(const std::string& xml) {
    return CheckedRoot<Root>(LoadFromString(xml), m_pInfo->namespaceURI, m_pInfo->localName, "the text");
  }

  // Declares every namespace of the binding on the new root.
  void OnFinalizeRootElement(CNode& root) override;
  // The root check, then the binding's schemas given to the document.
  std::optional<std::string> OnValidateRoot(CNode& root) override;

 private:
  const SDocumentInfo* m_pInfo;
};

}  // namespace ostrel::binding
