// SPDX-License-Identifier: MIT
#include "tool/csv_rows.h"

#include <string>
#include <string_view>

namespace gpxtool {
namespace {

constexpr std::u16string_view kGpxNamespace = u"http://www.topografix.com/GPX/1/1";

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// XPath's normalize-space: no white space at the ends, one space for each
// run of it inside.
std::string Normalized(const std::string& text) {
  std::string normalized;
  bool pendingSpace = false;
  for (const char c : text) {
    if (IsXmlSpace(c)) {
      pendingSpace = !normalized.empty();
      continue;
    }
    if (pendingSpace) {
      normalized += ' ';
      pendingSpace = false;
    }
    normalized += c;
  }
  return normalized;
}

// The text of an attribute without namespace, as written; empty when absent.
std::string AttributeText(gpx::wptType& point, std::u16string_view name) {
  const xmldom::IXMLDOMElementPtr element(point.GetDOMNode());
  xmldom::IXMLDOMAttributePtr attribute;
  if (!element || element->getAttributeNode(com::BString(name), attribute.Receive()) != com::S_OK) return {};
  return ostrel::CNode::GetNodeTextValue(xmldom::IXMLDOMNodePtr(attribute));
}

bool IsGpxElement(const xmldom::IXMLDOMNodePtr& node, std::u16string_view name) {
  xmldom::DOMNodeType type = xmldom::NODE_INVALID;
  com::BString baseName;
  com::BString namespaceURI;
  return node->get_nodeType(&type) == com::S_OK && type == xmldom::NODE_ELEMENT &&
         node->get_baseName(&baseName) == com::S_OK && baseName.view() == name &&
         node->get_namespaceURI(&namespaceURI) == com::S_OK && namespaceURI.view() == kGpxNamespace;
}

// The string value of the first child element `name`, as written; empty
// when there is none.
std::string ChildText(gpx::wptType& point, std::u16string_view name) {
  xmldom::IXMLDOMNodePtr child;
  point.GetDOMNode()->get_firstChild(child.Receive());
  while (child && !IsGpxElement(child, name)) {
    xmldom::IXMLDOMNodePtr next;
    child->get_nextSibling(next.Receive());
    child = next;
  }
  return child ? ostrel::CNode::GetNodeTextValue(child) : std::string();
}

}  // namespace

CsvRows::CsvRows(std::ostream& out) : m_out(out) { m_out << "track,segment,point,lat,lon,ele,time\n"; }

void CsvRows::TrackStart() {
  ++m_nTrack;
  m_nSegment = 0;
}

void CsvRows::SegmentStart() {
  ++m_nSegment;
  m_nPoint = 0;
}

void CsvRows::TrackPoint(const WalkedPoint& /*point*/, gpx::wptType& node) {
  ++m_nPoint;
  m_out << m_nTrack << ',' << m_nSegment << ',' << m_nPoint << ',' << Normalized(AttributeText(node, u"lat"))
        << ',' << Normalized(AttributeText(node, u"lon")) << ',' << Normalized(ChildText(node, u"ele")) << ','
        << Normalized(ChildText(node, u"time")) << '\n';
}

}  // namespace gpxtool
