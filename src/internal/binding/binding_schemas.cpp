// SPDX-License-Identifier: MIT
#include "ostrel/binding/binding_schemas.h"

#include <new>
#include <string>
#include <vector>

#include "ostrel/xml/xml_exception.h"
#include "ostrel/xmldom/schema_collection.h"
#include "internal/binding/schema_text.h"

namespace ostrel::binding {

// Hands out one schema collection compiled from the binding's roots, texts and namespaces,
// building it on the first call only. Callers that arrive during the compilation wait for it. When
// Compile throws, the once flag stays unset, so the next call compiles again.
xmldom::IXMLDOMSchemaCollectionPtr CBindingSchemas::Collection() const {
  std::call_once(m_compiled, [this] { m_collection = Compile(); });
  return m_collection;
}

xmldom::IXMLDOMSchemaCollectionPtr CBindingSchemas::Compile() const {
  std::vector<xmldom::SSchemaFile> roots;
  for (const SSchemaRoot& root : m_roots) {
    // A root without a target namespace goes in as nullopt, which stays distinct from an empty
    // string.
    roots.push_back({root.targetNamespace ? std::optional<std::string>(*root.targetNamespace) : std::nullopt,
                     std::string(root.location)});
  }
  std::vector<xmldom::SSchemaDocument> documents;
  for (const SSchemaText& text : m_texts) documents.push_back({std::string(text.location), TextOf(text)});
  std::vector<std::optional<std::string>> namespaces(m_namespaces.begin(), m_namespaces.end());
  xmldom::IXMLDOMSchemaCollectionPtr collection;
  std::string failure;
  const com::HRESULT hr =
      xmldom::CreateSchemaCollection(roots, documents, namespaces, collection.Receive(), failure);
  // Running out of memory keeps its own exception type, so it is not reported as schemas that do
  // not compile.
  if (hr == com::E_OUTOFMEMORY) throw std::bad_alloc();
  if (hr != com::S_OK) throw CXmlException(0, "The binding's schemas do not compile: " + failure);
  return collection;
}

}  // namespace ostrel::binding
