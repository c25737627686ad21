// SPDX-License-Identifier: MIT

#include "tree/construction_rules.h"

#include <libxml/tree.h>
#include <libxml/uri.h>

#include <array>
#include <string>

#include "ostrel/com/per_thread.h"
#include "shared/quoted.h"
#include "tree/namespaces.h"

namespace xmldom::tree {

// ---- Comment and processing-instruction data -------------------------------

HRESULT CheckMarkupData(xmlElementType type, std::string_view data) {
  if (type == XML_COMMENT_NODE &&
      (data.find("--") != std::string_view::npos || (!data.empty() && data.back() == '-'))) {
    return Fail(
        E_INVALIDARG,
        "A comment cannot contain \"--\" or end with \"-\": the rest of its text would be read as markup");
  }
  if (type == XML_PI_NODE && data.find("?>") != std::string_view::npos) {
    return Fail(E_INVALIDARG,
                "The data of a processing instruction cannot contain \"?>\": the rest of it would be read as "
                "markup");
  }
  return S_OK;
}

// ---- Namespace names and prefixes ------------------------------------------

namespace {

using shared::Quoted;

// libxml2's parser refuses a prefixed declaration whose value it cannot
// parse as a URI reference; for the default namespace it says nothing, but
// such a value (holding '<' or a quote, say) is written unescaped and would
// not load either.
bool ParsesAsUri(std::string_view uri) {
  // Documents use a few namespaces over and over: the last ones found valid
  // are not parsed again.
  struct Recent {
    std::array<std::string, 4> valid;
    std::size_t next = 0;
  };
  Recent& recent = com::PerThread<Recent, struct RecentSite>();
  for (const std::string& known : recent.valid) {
    if (!known.empty() && known == uri) return true;
  }
  const std::string owned(uri);
  xmlURIPtr parsed = xmlParseURI(owned.c_str());
  if (parsed == nullptr) return false;
  xmlFreeURI(parsed);
  recent.valid[recent.next] = owned;
  recent.next = (recent.next + 1) % recent.valid.size();
  return true;
}

HRESULT CheckUri(std::string_view prefix, std::string_view uri) {
  if (ParsesAsUri(uri)) return S_OK;
  const std::string whose =
      prefix.empty() ? std::string("the default namespace") : "the prefix " + Quoted(prefix);
  return Fail(E_INVALIDARG,
              "The namespace URI " + Quoted(uri) + " of " + whose + " is not a valid URI reference");
}

}  // namespace

HRESULT CheckNodeNamespace(std::string_view prefix, std::string_view uri) {
  if (prefix == "xmlns" || uri == kXmlnsNamespace) {
    return Fail(E_INVALIDARG, "The prefix 'xmlns' and its namespace are reserved for namespace declarations");
  }
  if ((prefix == "xml") != (uri == kXmlNamespace) && !(prefix == "xml" && uri.empty())) {
    return Fail(E_INVALIDARG,
                "The prefix 'xml' is bound to " + Quoted(kXmlNamespace) + " and nothing else is");
  }
  if (uri.empty()) return S_OK;
  return CheckUri(prefix, uri);
}

HRESULT CheckDeclaration(std::string_view prefix, std::string_view uri) {
  if (prefix == "xmlns" || uri == kXmlnsNamespace) {
    return Fail(E_INVALIDARG, "The prefix 'xmlns' and its namespace cannot be declared");
  }
  if (prefix == "xml" || uri == kXmlNamespace) {
    return Fail(E_INVALIDARG,
                "The prefix 'xml' is always declared, and its namespace cannot be bound otherwise");
  }
  if (prefix.empty() && uri.empty()) return S_OK;
  if (uri.empty()) {
    return Fail(E_INVALIDARG, "The prefixed namespace declaration 'xmlns:" + std::string(prefix) +
                                  "' cannot have an empty value");
  }
  return CheckUri(prefix, uri);
}

}  // namespace xmldom::tree
