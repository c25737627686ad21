// SPDX-License-Identifier: MIT
// What a node may be made with, checked when it is made or changed, so that
// whatever the DOM builds loads again as it was built.
#pragma once

#include <libxml/tree.h>

#include <string_view>

#include "tree/failure.h"

namespace xmldom::tree {

// ---- Comment and processing-instruction data -------------------------------
// Comment and processing-instruction data that their markup cannot hold,
// checked when a node is made or its data set, so that whatever the DOM
// builds loads again as it was built: a comment cannot contain "--" or end
// in "-", a processing instruction's data cannot contain "?>". Either would
// end the construct early, and the rest of the text would be read back as
// markup: elements that were never built. (CDATA needs no rule: a "]]>" in
// it is written as two sections.)

// S_OK, or E_INVALIDARG with a description, for data of a node of `type`;
// any type but comments and processing instructions is S_OK.
HRESULT CheckMarkupData(xmlElementType type, std::string_view data);

// ---- Namespace names and prefixes ------------------------------------------
// The namespace rules a namespace-aware parser checks, applied when a node
// or a declaration is made, so that whatever the DOM builds loads again: the
// prefixes xml and xmlns and their URIs are reserved, and a namespace can
// only be a URI reference the parser accepts.

// An element or attribute named with `prefix` (empty: none) in the namespace
// `uri` (empty: none). The declaration attributes ("xmlns", "xmlns:p") are
// not checked here.
HRESULT CheckNodeNamespace(std::string_view prefix, std::string_view uri);

// A declaration of `prefix` (empty: the default namespace) as `uri`.
HRESULT CheckDeclaration(std::string_view prefix, std::string_view uri);

}  // namespace xmldom::tree
