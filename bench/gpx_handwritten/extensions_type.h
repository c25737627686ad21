// extensionsType: the complex type "extensionsType" of gpx.xsd.
#pragma once

#include <ostrel/xml.h>

#include <utility>

namespace gpx_handwritten {

// Extension content from other schemas (any element of another namespace).
// The binding does not model it: it is reached as any-type content.
class extensionsType : public ostrel::CAnyTypeNode {
 public:
  // A new extensionsType in the scratch document.
  extensionsType() = default;
  // The extensionsType that `node`, found under `parent`, stands for.
  extensionsType(ostrel::CNode& parent, xmldom::IXMLDOMNodePtr node)
      : CAnyTypeNode(parent, std::move(node)) {}
};

}  // namespace gpx_handwritten
