// SPDX-License-Identifier: MIT
// Leaves a reference node (tree/parameter_entity_reference.h) in the
// internal subset wherever the document refers to an external parameter
// entity, which the parser does not read.
#pragma once

#include <libxml/parser.h>

namespace xmldom::io {

// Sets `ctxt`'s lookup of parameter entities to one that records each
// reference to an external one made between the internal subset's
// declarations.
void KeepParameterEntityReferences(xmlParserCtxtPtr ctxt) noexcept;

}  // namespace xmldom::io
