// SPDX-License-Identifier: MIT
#include "tree/node_names.h"

namespace xmldom::tree {

// Both parts are views into `qname` and live no longer than its characters. Only the first colon
// splits: "a:b:c" gives "a" and "b:c", while ":x" gives an empty prefix, just as "x" does.
QName SplitQName(std::string_view qname) noexcept {
  const std::size_t colon = qname.find(':');
  if (colon == std::string_view::npos) return {{}, qname};
  return {qname.substr(0, colon), qname.substr(colon + 1)};
}

void AppendQualifiedName(const xmlNode* node, std::string& out) {
  if (node->ns != nullptr && node->ns->prefix != nullptr) {
    out += shared::View(node->ns->prefix);
    out += ':';
  }
  out += shared::View(node->name);
}

std::string QualifiedName(const xmlNode* node) {
  std::string name;
  AppendQualifiedName(node, name);
  return name;
}

bool QualifiedNameEquals(const xmlNode* node, std::string_view qname) noexcept {
  const std::string_view name = shared::View(node->name);
  if (node->ns == nullptr || node->ns->prefix == nullptr) return name == qname;
  const std::string_view prefix = shared::View(node->ns->prefix);
  // The length test comes first: it keeps the index of the colon in range and stops prefix and
  // name from overlapping. For "p:item" it needs 1 + 1 + 4 = 6 characters.
  return qname.size() == prefix.size() + 1 + name.size() && qname.starts_with(prefix) &&
         qname[prefix.size()] == ':' && qname.ends_with(name);
}

std::string_view LocalName(const xmlNode* node) noexcept {
  const std::string_view name = shared::View(node->name);
  // With a namespace the prefix is held in node->ns, so a colon in the name is not taken as a
  // separator.
  if (node->ns != nullptr) return name;
  return SplitQName(name).local;
}

std::optional<std::string_view> Prefix(const xmlNode* node) noexcept {
  if (node->ns != nullptr) {
    if (node->ns->prefix == nullptr) return std::nullopt;
    return shared::View(node->ns->prefix);
  }
  const QName split = SplitQName(shared::View(node->name));
  if (split.prefix.empty()) return std::nullopt;
  return split.prefix;
}

// An empty URI comes back as an empty string, not as null.
const xmlChar* NamespaceHref(const xmlNode* node) noexcept {
  if (node->ns == nullptr || node->ns->href == nullptr) return nullptr;
  return node->ns->href;
}

}  // namespace xmldom::tree
