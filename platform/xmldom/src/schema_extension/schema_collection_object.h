// SPDX-License-Identifier: MIT
// The COM object of a schema collection (IXMLDOMSchemaCollection): a counted
// holder of one compiled SchemaCollection. Its count is atomic, since
// documents of any thread may hold the same collection.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "ostrel/xmldom/interfaces.h"
#include "validation/schema_collection.h"

namespace xmldom::schema_extension {

class SchemaCollectionObject final : public IXMLDOMSchemaCollection {
 public:
  // One reference for the caller.
  explicit SchemaCollectionObject(std::shared_ptr<const validation::SchemaCollection> collection) noexcept
      : m_collection(std::move(collection)) {}
  SchemaCollectionObject(const SchemaCollectionObject&) = delete;
  SchemaCollectionObject& operator=(const SchemaCollectionObject&) = delete;

  HRESULT QueryInterface(const IID& iid, void** out) override;
  std::uint32_t AddRef() override { return m_count.fetch_add(1, std::memory_order_relaxed) + 1; }
  std::uint32_t Release() override;

  HRESULT get_length(std::int32_t* out) override;
  HRESULT get_namespaceURI(std::int32_t index, BString* out) override;

 private:
  ~SchemaCollectionObject() = default;

  std::atomic<std::uint32_t> m_count{1};
  const std::shared_ptr<const validation::SchemaCollection> m_collection;
};

}  // namespace xmldom::schema_extension
