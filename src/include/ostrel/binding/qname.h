// SPDX-License-Identifier: MIT
// CQName: an xs:QName value.
#pragma once

#include <string>

namespace ostrel::binding {

// A qualified name: namespace URI and local name. The prefix is the one the
// text was written with (empty for none); it takes no part in comparisons,
// and a value to be written gets the prefix in scope for its namespace.
struct CQName {
  std::string namespaceURI;
  std::string localName;
  std::string prefix;

  friend bool operator==(const CQName& a, const CQName& b) {
    return a.namespaceURI == b.namespaceURI && a.localName == b.localName;
  }
};

}  // namespace ostrel::binding
