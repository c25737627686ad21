// SPDX-License-Identifier: MIT
// Helpers of the document, any-type and transform tests: a document class
// that records its hook, temporary files, and the DOM service's own reasons
// for failed parses (the library must pass them on unchanged).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ostrel/xml.h"
#include "test_support.h"

namespace ostrel::testing {

inline constexpr std::string_view kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";

inline std::filesystem::path TestData(std::string_view name) {
  return std::filesystem::path(OSTREL_XML_TEST_DATA) / name;
}

// A document class as a generator would write it, with the protected steps
// made public and its hook recorded.
class TestDoc : public CDoc {
 public:
  using CDoc::DeclareNamespace;
  using CDoc::FinalizeRootElement;
  using CDoc::InternalSetSchemaLocation;

  // The five settings, in member order.
  std::vector<std::string> Settings() const {
    return {m_sEncoding, m_sRootElementName, m_sNamespaceURI, m_sSchemaLocation, m_sDTDLocation};
  }

  int hookCalls = 0;
  // Runs inside the hook, with the root it was given.
  std::function<void(CNode&)> onHook;

 protected:
  void OnFinalizeRootElement(CNode& root) override {
    ++hookCalls;
    if (onHook) onHook(root);
  }
};

// A fresh directory, removed with everything in it at the end of the test.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ostrel-xml-XXXXXX").string();
    EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
    m_path = pattern;
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }

  std::string Path(std::string_view name) const { return (m_path / name).string(); }

 private:
  std::filesystem::path m_path;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::string& path, std::string_view content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

inline xmldom::IXMLDOMDocument2Ptr NewDomDocument() {
  void* out = nullptr;
  EXPECT_EQ(xmldom::CreateDOMDocument40(xmldom::IXMLDOMDocument2::iid, &out), com::S_OK);
  auto document = xmldom::IXMLDOMDocument2Ptr::Attach(static_cast<xmldom::IXMLDOMDocument2*>(out));
  EXPECT_EQ(document->put_async(false), com::S_OK);
  return document;
}

// The DOM service's reason after a parse that must fail.
inline std::string ParseReason(const xmldom::IXMLDOMDocument2Ptr& document) {
  xmldom::IXMLDOMParseErrorPtr error;
  EXPECT_EQ(document->get_parseError(error.Receive()), com::S_OK);
  com::BString reason;
  EXPECT_GE(error->get_reason(&reason), 0);
  return Utf8(reason);
}

inline std::string ReasonForLoadingFile(const std::string& path) {
  const xmldom::IXMLDOMDocument2Ptr document = NewDomDocument();
  std::u16string wide;
  EXPECT_EQ(com::Utf8ToUtf16(path, wide), com::S_OK);
  bool parsed = true;
  EXPECT_GE(document->load(com::Variant(std::move(wide)), &parsed), 0);
  EXPECT_FALSE(parsed) << path;
  return ParseReason(document);
}

inline std::string ReasonForLoadingText(std::u16string text) {
  const xmldom::IXMLDOMDocument2Ptr document = NewDomDocument();
  bool parsed = true;
  EXPECT_GE(document->loadXML(com::BString(std::move(text)), &parsed), 0);
  EXPECT_FALSE(parsed);
  return ParseReason(document);
}

// The text of a DOM node as UTF-16, exactly as the DOM service holds it.
inline std::u16string Text16(const xmldom::IXMLDOMNodePtr& node) {
  com::BString text;
  EXPECT_GE(node->get_text(&text), 0);
  return text.str();
}

inline std::string NodeText(const xmldom::IXMLDOMNodePtr& node) { return Utf8(Text16(node)); }

inline std::string NamespaceOf(const xmldom::IXMLDOMNodePtr& node) {
  com::BString uri;
  EXPECT_GE(node->get_namespaceURI(&uri), 0);
  return Utf8(uri);
}

// The attribute map of an element, in its order: (qualified name, value).
using Attributes = std::vector<std::pair<std::string, std::string>>;

inline Attributes AttributesOf(const xmldom::IXMLDOMNodePtr& element) {
  xmldom::IXMLDOMNamedNodeMapPtr map;
  EXPECT_EQ(element->get_attributes(map.Receive()), com::S_OK);
  std::int32_t length = 0;
  EXPECT_EQ(map->get_length(&length), com::S_OK);
  Attributes attributes;
  for (std::int32_t index = 0; index < length; ++index) {
    xmldom::IXMLDOMNodePtr item;
    EXPECT_EQ(map->get_item(index, item.Receive()), com::S_OK);
    attributes.emplace_back(NodeName(item), NodeText(item));
  }
  return attributes;
}

// The attribute with the local name in the namespace, or empty.
inline xmldom::IXMLDOMNodePtr AttributeNS(const xmldom::IXMLDOMNodePtr& element, std::string_view localName,
                                          std::string_view namespaceURI) {
  xmldom::IXMLDOMNamedNodeMapPtr map;
  EXPECT_EQ(element->get_attributes(map.Receive()), com::S_OK);
  xmldom::IXMLDOMNodePtr item;
  EXPECT_GE(
      map->getQualifiedItem(com::BString(U16(localName)), com::BString(U16(namespaceURI)), item.Receive()),
      0);
  return item;
}

// The first child (of every type) of a DOM node, or empty.
inline xmldom::IXMLDOMNodePtr FirstChild(const xmldom::IXMLDOMNodePtr& node) {
  xmldom::IXMLDOMNodePtr child;
  EXPECT_GE(node->get_firstChild(child.Receive()), 0);
  return child;
}

inline xmldom::IXMLDOMNodePtr NextSibling(const xmldom::IXMLDOMNodePtr& node) {
  xmldom::IXMLDOMNodePtr sibling;
  EXPECT_GE(node->get_nextSibling(sibling.Receive()), 0);
  return sibling;
}

}  // namespace ostrel::testing
