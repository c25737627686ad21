/*
 * Loads GPX documents and sets up the root of new ones. Both loaders pass the parsed document
 * through CheckedRoot, so a gpxType comes back only for a gpx root in the GPX 1.1 namespace.
 */
#include "gpx_handwritten/gpx_doc.h"

#include <utility>

#include "gpx_handwritten/gpx_schema.h"

namespace gpx_handwritten {

CGpxDoc::CGpxDoc() {
  SetRootElementName(kNamespace, "gpx");
  SetSchemaLocation(kSchemaLocation);
}

gpxType CGpxDoc::LoadGpx(const std::string& path) { return CheckedRoot(Load(path), path); }

gpxType CGpxDoc::LoadGpxFromString(const std::string& xml) {
  return CheckedRoot(LoadFromString(xml), "the text");
}

void CGpxDoc::OnFinalizeRootElement(ostrel::CNode& root) { DeclareNamespace(root, "", kNamespace); }

gpxType CGpxDoc::CheckedRoot(xmldom::IXMLDOMDocument2Ptr document, const std::string& source) {
  gpxType root(std::move(document));
  xmldom::IXMLDOMNodePtr element = root.GetDOMNode();
  // The null test comes first, since a document without a root has no node to compare names with.
  if (!element || !ostrel::CNode::NamesMatch(element, kNamespace, "gpx")) {
    const std::string found = element ? handwritten_binding::ElementLabel(root.GetNodeName()) : "no root element";
    throw ostrel::CXmlException(
        0, source + " is not a GPX 1.1 document: its root is " + found + ", not <gpx> in " + kNamespace);
  }
  return root;
}

}  // namespace gpx_handwritten
