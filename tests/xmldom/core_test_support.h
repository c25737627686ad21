// SPDX-License-Identifier: MIT
// Helpers for the node layer's tests: documents, UTF-8 views of results.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "ostrel/com/code_page.h"
#include "ostrel/com/error_info.h"
#include "ostrel/xmldom.h"

namespace xmldom::testing {

using com::BString;
using com::HRESULT;

// Wraps the node layer's out-parameter calls so that tests can write UTF-8 literals and use return
// values. Text goes in through B as UTF-16 and comes back through U8, and the readers of markup,
// names and node text share one template for the out string. Failures are recorded with EXPECT,
// since gtest's ASSERT cannot be used in a function that returns a value. A helper therefore
// carries on after a failure and may hand back an empty string or a null pointer.
inline BString B(std::string_view utf8) {
  std::u16string wide;
  EXPECT_EQ(com::Utf8ToUtf16(utf8, wide), com::S_OK);
  return BString(std::move(wide));
}

inline std::string U8(const BString& text) {
  std::string out;
  EXPECT_EQ(com::Utf16ToUtf8(text.view(), out), com::S_OK);
  return out;
}

inline IXMLDOMDocument2Ptr NewDocument() {
  IXMLDOMDocument2* raw = nullptr;
  EXPECT_EQ(CreateDOMDocument40(IXMLDOMDocument2::iid, reinterpret_cast<void**>(&raw)), com::S_OK);
  return IXMLDOMDocument2Ptr::Attach(raw);
}

inline IXMLDOMDocument2Ptr Parse(std::string_view xml) {
  IXMLDOMDocument2Ptr doc = NewDocument();
  // Has to come before loadXML, because it governs what the parser does with whitespace-only text.
  // With it on, such text stays in the tree where a test can see it.
  EXPECT_EQ(doc->put_preserveWhiteSpace(true), com::S_OK);
  bool ok = false;
  EXPECT_EQ(doc->loadXML(B(xml), &ok), com::S_OK) << xml;
  EXPECT_TRUE(ok) << xml;
  return doc;
}

// The thread's error description (taken, so the slot is cleared).
inline std::string LastErrorDescription() {
  com::IErrorInfo* info = nullptr;
  if (com::GetErrorInfo(&info) != com::S_OK || info == nullptr) return {};
  BString text;
  info->GetDescription(&text);
  info->Release();
  return U8(text);
}

// `get` receives the address of a BString and returns an HRESULT. SUCCEEDED also accepts S_FALSE,
// so a getter that reports "no value" yields whatever is in `out` and no test failure.
template <class Get>
std::string Text(Get&& get) {
  BString out;
  EXPECT_TRUE(com::SUCCEEDED(get(&out)));
  return U8(out);
}

inline std::string Xml(IXMLDOMNode* node) {
  return Text([&](BString* out) { return node->get_xml(out); });
}
inline std::string NodeName(IXMLDOMNode* node) {
  return Text([&](BString* out) { return node->get_nodeName(out); });
}
inline std::string NodeText(IXMLDOMNode* node) {
  return Text([&](BString* out) { return node->get_text(out); });
}

inline IXMLDOMElementPtr Element(const IXMLDOMDocument2Ptr& doc, std::string_view name) {
  IXMLDOMElementPtr element;
  EXPECT_EQ(doc->createElement(B(name), element.Receive()), com::S_OK);
  return element;
}

inline IXMLDOMNodePtr NsNode(const IXMLDOMDocument2Ptr& doc, DOMNodeType type, std::string_view name,
                             std::string_view uri) {
  IXMLDOMNodePtr node;
  EXPECT_EQ(doc->createNode(Variant(static_cast<std::int16_t>(type)), B(name), B(uri), node.Receive()),
            com::S_OK);
  return node;
}

inline IXMLDOMNodePtr Append(IXMLDOMNode* parent, IXMLDOMNode* child) {
  IXMLDOMNodePtr out;
  EXPECT_EQ(parent->appendChild(child, out.Receive()), com::S_OK);
  return out;
}

inline IXMLDOMElementPtr Root(const IXMLDOMDocument2Ptr& doc) {
  IXMLDOMElementPtr root;
  EXPECT_EQ(doc->get_documentElement(root.Receive()), com::S_OK);
  return root;
}

inline IXMLDOMNodePtr Select(IXMLDOMNode* context, std::string_view query) {
  IXMLDOMNodePtr node;
  // A query without a match gives S_FALSE, which passes here and leaves the result null. A caller
  // that dereferences the result needs a query that matches.
  EXPECT_TRUE(com::SUCCEEDED(context->selectSingleNode(B(query), node.Receive()))) << query;
  return node;
}

// The reported count: one AddRef and one Release.
inline std::uint32_t ReportedCount(com::IUnknown* object) {
  // Release returns the count after its own decrement, so the pair cancels out: a count of 1 goes
  // to 2 and is reported as 1.
  object->AddRef();
  return object->Release();
}

}  // namespace xmldom::testing
