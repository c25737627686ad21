// CGpxDoc: the document class of gpx.xsd.
#pragma once

#include <ostrel/xml.h>

#include <string>

#include "gpx_handwritten/gpx_type.h"

namespace gpx_handwritten {

// Root settings for GPX 1.1 documents: the root element <gpx> in the GPX
// namespace, which its schema location names. Saved documents declare the
// namespace as the default namespace, so elements carry no prefix.
class CGpxDoc : public ostrel::CDoc {
 public:
  CGpxDoc();

  // Loads a GPX 1.1 file and gives its root. A file that does not parse
  // raises ostrel::CXmlException; one whose root is not a GPX 1.1 <gpx>
  // element raises CXmlException too, naming what it found.
  gpxType LoadGpx(const std::string& path);
  gpxType LoadGpxFromString(const std::string& xml);

 protected:
  void OnFinalizeRootElement(ostrel::CNode& root) override;

 private:
  static gpxType CheckedRoot(xmldom::IXMLDOMDocument2Ptr document, const std::string& source);
};

}  // namespace gpx_handwritten
