// SPDX-License-Identifier: MIT
// The namespace rules a namespace-aware parser checks, applied when a node
// or a declaration is made, so that whatever the DOM builds loads again: the
// prefixes xml and xmlns and their URIs are reserved, and a namespace can
// only be a URI reference the parser accepts.
#pragma once

#include <string_view>

#include "tree/failure.h"

namespace xmldom::core {

// An element or attribute named with `prefix` (empty: none) in the namespace
// `uri` (empty: none). The declaration attributes ("xmlns", "xmlns:p") are
// not checked here.
HRESULT CheckNodeNamespace(std::string_view prefix, std::string_view uri);

// A declaration of `prefix` (empty: the default namespace) as `uri`.
HRESULT CheckDeclaration(std::string_view prefix, std::string_view uri);

}  // namespace xmldom::core
