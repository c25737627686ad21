// SPDX-License-Identifier: MIT
#include "ostrel/binding/type_info.h"

#include <algorithm>
#include <string>
#include <utility>

#include "ostrel/binding/text_encoding.h"

namespace ostrel::binding {
namespace {

using Key = std::pair<std::string_view, std::string_view>;

// Binary search over a table that must be sorted by namespace and then name, in UTF-8 byte order.
// The arguments come in the process code page and are converted first. Returns null when there is
// no such entry.
template <typename Entry, typename KeyOf>
const Entry* Find(std::span<const Entry> entries, std::string_view namespaceURI, std::string_view name,
                  KeyOf keyOf) {
  const std::string uri = text::Utf8FromNarrow(namespaceURI);
  const std::string local = text::Utf8FromNarrow(name);
  // The key holds views, so the two converted strings need to be variables that outlive the
  // search.
  const Key wanted{uri, local};
  const auto found = std::lower_bound(entries.begin(), entries.end(), wanted,
                                      [&](const Entry& entry, const Key& key) { return keyOf(entry) < key; });
  // lower_bound yields the first entry not below the key, which may be a different one or the end.
  if (found == entries.end() || keyOf(*found) != wanted) return nullptr;
  return &*found;
}

}  // namespace

// Walks the base chain starting with the type itself, so a type derives from itself. Types are
// compared by address, not by name.
bool CTypeInfo::DerivesFrom(const CTypeInfo& other) const noexcept {
  for (const CTypeInfo* type = this; type != nullptr; type = type->base) {
    if (type == &other) return true;
  }
  return false;
}

const CTypeInfo* CSchemaSetInfo::FindType(std::string_view namespaceURI, std::string_view name) const {
  // The table stores pointers, so a hit is a pointer to a pointer and is unwrapped below.
  const CTypeInfo* const* found = Find(m_types, namespaceURI, name, [](const CTypeInfo* type) {
    return Key{type->namespaceURI, type->name};
  });
  return found != nullptr ? *found : nullptr;
}

const SElementInfo* CSchemaSetInfo::FindElement(std::string_view namespaceURI, std::string_view name) const {
  return Find(m_elements, namespaceURI, name, [](const SElementInfo& element) {
    return Key{element.namespaceURI, element.name};
  });
}

// Namespaces are sorted by URI alone, in UTF-8. An unknown one yields an empty string, which
// callers must be ready to replace by another prefix.
std::string CSchemaSetInfo::PrefixOf(std::string_view namespaceURI) const {
  const std::string uri = text::Utf8FromNarrow(namespaceURI);
  const auto found = std::lower_bound(
      m_namespaces.begin(), m_namespaces.end(), std::string_view(uri),
      [](const SNamespaceInfo& entry, std::string_view key) { return entry.namespaceURI < key; });
  if (found == m_namespaces.end() || found->namespaceURI != uri) return {};
  return text::NarrowFromUtf8(found->prefix);
}

}  // namespace ostrel::binding
