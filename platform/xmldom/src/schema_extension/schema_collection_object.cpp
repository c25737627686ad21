// SPDX-License-Identifier: MIT
#include "schema_extension/schema_collection_object.h"

#include <new>

#include "ostrel/com/code_page.h"

namespace xmldom::schema {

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
  if (index < 0 || static_cast<std::size_t>(index) >= namespaces.size()) return com::E_INVALIDARG;
  std::u16string wide;
  if (const HRESULT hr = com::Utf8ToUtf16(namespaces[static_cast<std::size_t>(index)].value_or(""), wide);
      com::FAILED(hr))
    return hr;
  *out = BString(std::move(wide));
  return com::S_OK;
} catch (const std::bad_alloc&) {
  return com::E_OUTOFMEMORY;
}

}  // namespace xmldom::schema
