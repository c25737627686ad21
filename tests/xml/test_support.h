// SPDX-License-Identifier: MIT
// Shared helpers of the library's tests.
//
// TestNode and ScratchProbe reach the protected members the way generated
// classes do, by deriving (the shared test header). The remaining helpers parse documents straight
// through the DOM service and pin down which exception a call raises.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "ostrel/testing/open_node.h"
#include "ostrel/xml.h"

namespace ostrel::testing {

// The shared classes with the protected members public (ostrel/testing/open_node.h),
// under the names these tests know them by.
using TestNode = OpenNode;
using ScratchProbe = OpenDoc;

// Clears the target-namespace mapping around a test.
class MappingReset {
 public:
  MappingReset() { CNode::MapPrefix("", ""); }
  ~MappingReset() { CNode::MapPrefix("", ""); }
  MappingReset(const MappingReset&) = delete;
  MappingReset& operator=(const MappingReset&) = delete;
};

inline std::u16string U16(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

// UTF-16 to UTF-8, for reading DOM strings in assertions.
inline std::string Utf8(const com::BString& text) {
  std::string out;
  EXPECT_EQ(com::Utf16ToUtf8(text.view(), out), com::S_OK);
  return out;
}

// A new DOM document holding `xml`, with white space kept as the library's
// own documents keep it.
inline xmldom::IXMLDOMDocument2Ptr ParseDocument(std::string_view xml) {
  void* out = nullptr;
  EXPECT_EQ(xmldom::CreateDOMDocument40(xmldom::IXMLDOMDocument2::iid, &out), com::S_OK);
  auto document = xmldom::IXMLDOMDocument2Ptr::Attach(static_cast<xmldom::IXMLDOMDocument2*>(out));
  EXPECT_EQ(document->put_async(false), com::S_OK);
  EXPECT_EQ(document->put_preserveWhiteSpace(true), com::S_OK);
  std::u16string text;
  EXPECT_EQ(com::Utf8ToUtf16(xml, text), com::S_OK);
  bool parsed = false;
  EXPECT_EQ(document->loadXML(com::BString(std::move(text)), &parsed), com::S_OK);
  EXPECT_TRUE(parsed) << xml;
  return document;
}

// Reading DOM properties in assertions (UTF-8; "" for absent).
inline std::string NodeName(const xmldom::IXMLDOMNodePtr& node) {
  com::BString name;
  EXPECT_GE(node->get_nodeName(&name), 0);
  return Utf8(name);
}

inline std::string NodeXml(const xmldom::IXMLDOMNodePtr& node) {
  com::BString xml;
  EXPECT_GE(node->get_xml(&xml), 0);
  return Utf8(xml);
}

inline std::string NodeTypeString(const xmldom::IXMLDOMNodePtr& node) {
  com::BString type;
  EXPECT_GE(node->get_nodeTypeString(&type), 0);
  return Utf8(type);
}

// The value of the attribute `name` of an element; "<absent>" when it has none.
inline std::string AttributeValue(const xmldom::IXMLDOMNodePtr& node, std::string_view name) {
  const xmldom::IXMLDOMElementPtr element(node.get());
  com::BString value;
  EXPECT_GE(element->getAttribute(com::BString(U16(name)), &value), 0);
  return value.IsAbsent() ? "<absent>" : Utf8(value);
}

inline xmldom::IXMLDOMNodePtr DocumentElement(const xmldom::IXMLDOMDocument2Ptr& document) {
  xmldom::IXMLDOMElementPtr element;
  EXPECT_GE(document->get_documentElement(element.Receive()), 0);
  return xmldom::IXMLDOMNodePtr(element);
}

inline xmldom::IXMLDOMNodePtr Parent(const xmldom::IXMLDOMNodePtr& node) {
  xmldom::IXMLDOMNodePtr parent;
  EXPECT_GE(node->get_parentNode(parent.Receive()), 0);
  return parent;
}

// The number of children of a DOM node, of every type.
inline int ChildNodeCount(const xmldom::IXMLDOMNodePtr& node) {
  xmldom::IXMLDOMNodeListPtr children;
  EXPECT_GE(node->get_childNodes(children.Receive()), 0);
  std::int32_t length = 0;
  EXPECT_GE(children->get_length(&length), 0);
  return length;
}

inline xmldom::IXMLDOMNodePtr ChildAt(const xmldom::IXMLDOMNodePtr& node, int index) {
  xmldom::IXMLDOMNodeListPtr children;
  EXPECT_GE(node->get_childNodes(children.Receive()), 0);
  xmldom::IXMLDOMNodePtr child;
  EXPECT_GE(children->get_item(index, child.Receive()), 0);
  return child;
}

inline bool SameNode(const xmldom::IXMLDOMNodePtr& a, const xmldom::IXMLDOMNodePtr& b) {
  return com::SameObject(a.get(), b.get());
}

// The code of the com::_com_error that `call` raises; S_OK when it raises
// nothing. Any other exception fails the test.
inline com::HRESULT ComErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const com::_com_error& error) {
    return error.Error();
  } catch (const std::exception& other) {
    ADD_FAILURE() << "unexpected exception: " << other.what();
    return com::E_UNEXPECTED;
  }
  return com::S_OK;
}

// The message of the CXmlException that `call` raises, checking its code is
// 0; "<none>" when it raises nothing. Any other exception fails the test.
inline std::string XmlErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const CXmlException& error) {
    EXPECT_EQ(error.GetCode(), 0);
    return error.GetMessage();
  } catch (const std::exception& other) {
    ADD_FAILURE() << "unexpected exception: " << other.what();
    return "<unexpected>";
  }
  return "<none>";
}

}  // namespace ostrel::testing
