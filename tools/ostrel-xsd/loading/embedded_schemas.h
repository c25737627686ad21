// SPDX-License-Identifier: MIT
// The schema documents a binding carries in its source, so that its
// documents validate against the very set it was generated from wherever
// the program runs: every document of the set as the validator reads it,
// with what does not change what validates left out (annotations, comments,
// processing instructions, the DTD once its entities are in place, white
// space between elements), under a location of its own that the embedded
// includes, imports and redefinitions name instead of their files.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "loading/schema_set.h"

namespace ostrel::xsd {

struct EmbeddedSchema {
  // "ostrel-binding:/<binding>/<file name>": an absolute URI, so that the
  // validator takes a reference to it as it stands.
  std::string location;
  std::string text;  // UTF-8
};

struct EmbeddedSchemaRoot {
  std::optional<std::string> targetNamespace;
  std::string location;
};

struct EmbeddedSchemaSet {
  std::vector<EmbeddedSchema> documents;  // each file once, in the order read
  // The documents named on the command line, compiled as the validator
  // compiled them before generating.
  std::vector<EmbeddedSchemaRoot> roots;
  // Every namespace the set defines (none: no namespace), in the order read.
  std::vector<std::optional<std::string>> namespaces;
};

EmbeddedSchemaSet EmbedSchemas(const SchemaSet& set, const std::string& bindingName);

}  // namespace ostrel::xsd
