// SPDX-License-Identifier: MIT

#include "schema_extension/schema_collection_object.h"

#include <new>

#include "ostrel/com/code_page.h"
#include "ostrel/xmldom/schema_collection.h"
#include "shared/allocation_watch.h"
#include "validation/schema_collection.h"

// ---- The collection object -------------------------------------------------

namespace xmldom::schema_extension {

// Gives COM callers a view of one compiled schema collection, its size and its namespace URIs.
// CreateSchemaCollection compiles the set and wraps the result in an object whose count starts at
// one, so the caller owns that first reference. QueryInterface also answers the content IID with
// the compiled collection itself: no reference is added for it, so the pointer lasts only while
// the object is held, and the collection behind it must still be treated as const.
HRESULT SchemaCollectionObject::QueryInterface(const IID& iid, void** out) {
  if (out == nullptr) return com::E_POINTER;
  if (iid == validation::kSchemaCollectionContentIid) {
    *out = const_cast<validation::SchemaCollection*>(m_collection.get());
    return com::S_OK;
  }
  if (iid != com::IUnknown::iid && iid != IXMLDOMSchemaCollection::iid) {
    *out = nullptr;
    return com::E_NOINTERFACE;
  }
  *out = static_cast<IXMLDOMSchemaCollection*>(this);
  AddRef();
  return com::S_OK;
}

// The release half publishes this thread's writes and the acquire half lets the deleting thread
// see those of the others. The new count is kept in a local because no member may be read after
// the delete.
std::uint32_t SchemaCollectionObject::Release() {
  const std::uint32_t remaining = m_count.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (remaining == 0) delete this;
  return remaining;
}

HRESULT SchemaCollectionObject::get_length(std::int32_t* out) {
  if (out == nullptr) return com::E_POINTER;
  *out = static_cast<std::int32_t>(m_collection->namespaces().size());
  return com::S_OK;
}

HRESULT SchemaCollectionObject::get_namespaceURI(std::int32_t index, BString* out) try {
  if (out == nullptr) return com::E_POINTER;
  const auto& namespaces = m_collection->namespaces();
  // With three namespaces 0 to 2 pass, while -1 and 3 are refused before anything is written to
  // the result.
  if (index < 0 || static_cast<std::size_t>(index) >= namespaces.size()) return com::E_INVALIDARG;
  std::u16string wide;
  // An entry without a namespace is reported as an empty string, not as an error.
  if (const HRESULT hr = com::Utf8ToUtf16(namespaces[static_cast<std::size_t>(index)].value_or(""), wide);
      com::FAILED(hr))
    return hr;
  *out = BString(std::move(wide));
  return com::S_OK;
} catch (const std::bad_alloc&) {
  return com::E_OUTOFMEMORY;
}

}  // namespace xmldom::schema_extension

// ---- Making a collection ---------------------------------------------------

namespace xmldom {

com::HRESULT CreateSchemaCollection(const std::vector<SSchemaFile>& roots,
                                    const std::vector<SSchemaDocument>& documents,
                                    const std::vector<std::optional<std::string>>& namespaces,
                                    IXMLDOMSchemaCollection** out, std::string& failure) noexcept try {
  if (out == nullptr) return com::E_POINTER;
  *out = nullptr;
  // Must begin before the compile, since it reports only failures counted after its construction,
  // and only on this thread.
  const shared::ScopedAllocationWatch allocations;
  std::vector<validation::ResolvedSchema> set;
  set.reserve(roots.size());
  for (const SSchemaFile& root : roots) set.push_back({root.targetNamespace, root.path, true});
  std::vector<validation::CollectionDocument> texts;
  texts.reserve(documents.size());
  for (const SSchemaDocument& document : documents) texts.push_back({document.location, document.text});
  std::shared_ptr<const validation::SchemaCollection> collection =
      validation::SchemaCollection::Compile(std::move(set), texts, namespaces, failure);
  // Asked before the null test, so that a compile short of memory is neither returned as a
  // collection nor mistaken for a refused schema.
  if (allocations.failed()) return com::E_OUTOFMEMORY;
  // S_FALSE is a success code, so a FAILED test does not catch it; the result pointer is still
  // null here.
  if (!collection) return com::S_FALSE;
  *out = new schema_extension::SchemaCollectionObject(std::move(collection));
  return com::S_OK;
} catch (const std::bad_alloc&) {
  return com::E_OUTOFMEMORY;
}

}  // namespace xmldom
