// SPDX-License-Identifier: MIT
// The nodes of an internal entity's replacement text. libxml2 parses them
// the first time a document references the entity; a reference created or
// moved in later to an entity the text never referenced finds none, so they
// are parsed here the same way, with every message captured and nothing
// loaded from outside.
#pragma once

#include <libxml/entities.h>

#include "ostrel/com/hresult.h"

namespace xmldom::core {

// Gives `entity` of `doc` its content nodes when it has none yet. S_OK also
// when the text does not parse (the entity then keeps none); E_OUTOFMEMORY
// on allocation failure.
com::HRESULT EnsureEntityContent(xmlDocPtr doc, xmlEntityPtr entity) noexcept;

}  // namespace xmldom::core
