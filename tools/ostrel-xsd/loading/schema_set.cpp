// SPDX-License-Identifier: MIT
#include "loading/schema_set.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "file_access.h"
#include "ostrel/xmldom/schema_set_check.h"

namespace ostrel::xsd {
namespace {

namespace fs = std::filesystem;

// A location named in `from` at `reference`, as a local file; none with the
// reason in `failure` when it resolves to none.
std::optional<std::string> Resolved(const std::string& from, const std::string& location,
                                    std::string& failure) {
  std::string path;
  const com::HRESULT hr = xmldom::ResolveSchemaLocation(location, from, path, failure);
  if (hr == com::E_OUTOFMEMORY) throw std::bad_alloc();
  if (hr != com::S_OK) return std::nullopt;
  return path;
}

// How messages name the document at `path` that `from` refers to: relative
// to the current directory, as the user named `from`, unless that climbs
// further out than `from`'s own name (a catalog's copy elsewhere on the
// system, say); else its path.
std::string ShownName(const SchemaDocument& from, const std::string& path) {
  const fs::path shownFrom(from.ShownName());
  std::error_code failed;
  const fs::path current = fs::current_path(failed);
  if (shownFrom.is_absolute() || !fs::path(path).is_absolute() || failed) return path;
  const fs::path relative = fs::path(path).lexically_relative(current);
  const auto climbs = [](const fs::path& name) {
    return std::count(name.begin(), name.end(), fs::path(".."));
  };
  if (relative.empty() || climbs(relative) > climbs(shownFrom.lexically_normal())) return path;
  return relative.string();
}

}  // namespace

SchemaSet SchemaSet::Load(const std::vector<std::string>& files) {
  SchemaSet set;
  std::deque<const LoadedDocument*> pending;
  for (const std::string& file : files) {
    // Opened first, so that the message names the file as given.
    OpenToRead(file, "schema file");
    const std::string path = fs::absolute(file).lexically_normal().string();
    const LoadedDocument* added = set.Add(path, file, std::nullopt, pending);
    set.m_topLevel.push_back(added);
    set.m_importedNamespaces.emplace(added->targetNamespace, added);
  }
  while (!pending.empty()) {
    const LoadedDocument* next = pending.front();
    pending.pop_front();
    set.FollowReferences(*next, pending);
  }
  return set;
}

const LoadedDocument* SchemaSet::Referenced(const xmlNode* reference) const {
  const auto found = m_references.find(reference);
  return found == m_references.end() ? nullptr : found->second;
}

const LoadedDocument* SchemaSet::Add(const std::string& path, const std::string& shownName,
                                     const std::optional<std::string>& includerNamespace,
                                     std::deque<const LoadedDocument*>& pending) {
  // A document reached again is not parsed again: its key needs only its
  // declared namespace, kept from the first reading.
  std::optional<SchemaDocument> document;
  auto declared = m_declaredNamespaces.find(path);
  if (declared == m_declaredNamespaces.end()) {
    document.emplace(SchemaDocument::Read(path, shownName));
    declared = m_declaredNamespaces.emplace(path, document->DeclaredNamespace()).first;
  }
  const std::optional<std::string> effective = declared->second ? declared->second : includerNamespace;
  const Key key{path, effective};
  if (const auto known = m_byKey.find(key); known != m_byKey.end()) return known->second;
  if (!document) document.emplace(SchemaDocument::Read(path, shownName));
  m_documents.push_back({std::move(*document), effective});
  const LoadedDocument* added = &m_documents.back();
  m_byKey.emplace(key, added);
  pending.push_back(added);
  return added;
}

void SchemaSet::FollowReferences(const LoadedDocument& from, std::deque<const LoadedDocument*>& pending) {
  const SchemaDocument& document = from.document;
  for (const xmlNode* child = document.Root()->children; child != nullptr; child = child->next) {
    const bool include = IsSchemaElement(child, "include") || IsSchemaElement(child, "redefine");
    const bool import = IsSchemaElement(child, "import");
    if (!include && !import) continue;
    const std::optional<std::string> location = Attribute(child, "schemaLocation");
    if (!location) {
      if (include)
        throw GeneratorError(document.Where(child), "an include or redefine without schemaLocation");
      continue;  // the namespace comes from elsewhere in the set
    }
    const std::optional<std::string> imported = Attribute(child, "namespace");
    if (import) {
      // As the validator does: the first location imported for a namespace
      // is the one read, later ones are skipped.
      if (const auto known = m_importedNamespaces.find(imported); known != m_importedNamespaces.end()) {
        m_references[child] = known->second;
        continue;
      }
    }
    std::string failure;
    const std::optional<std::string> path = Resolved(document.Path(), *location, failure);
    if (!path && include) {
      throw GeneratorError(document.Where(child), "cannot read the schema '" + *location + "': " + failure);
    }
    if (!path) {
      // As libxml2 does: an import that cannot be read is skipped, and a
      // later import of the namespace may bring it. Whether the set still
      // compiles is the validator's verdict.
      m_warnings.push_back(Located(document.Where(child),
                                   "warning: the import of '" + *location + "' is skipped: " + failure));
      continue;
    }
    const LoadedDocument* added =
        Add(*path, ShownName(document, *path), include ? from.targetNamespace : std::nullopt, pending);
    if (import) m_importedNamespaces.emplace(imported, added);
    m_references[child] = added;
  }
}

}  // namespace ostrel::xsd
