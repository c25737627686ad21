// SPDX-License-Identifier: MIT
// The private interfaces between the DOM service and the library: each has an
// identifier of its own, and each object answers only the ones it implements
// (an object answering another interface's identifier would be called through
// the wrong table of methods).
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core_test_support.h"
#include "objects/proxy.h"
#include "internal/xmldom/child_lookup.h"
#include "internal/xmldom/schema_validation.h"
#include "internal/xmldom/tree_moves.h"
#include "internal/xmldom/utf8_markup.h"
#include "validation/schema_collection.h"

namespace xmldom::testing {
namespace {

struct PrivateInterface {
  const char* name;
  IID iid;
};

const std::vector<PrivateInterface>& PrivateInterfaces() {
  static const std::vector<PrivateInterface> all{
      {"node handle", objects::kNodeHandleIid},
      {"declaration", objects::kDeclarationIid},
      {"child lookup", kChildLookupIid},
      {"tree moves", kTreeMovesIid},
      {"schema validation", kSchemaValidationIid},
      {"UTF-8 markup", kUtf8MarkupIid},
      {"schema collection content", validation::kSchemaCollectionContentIid},
  };
  return all;
}

TEST(PrivateInterfaces, HaveIdentifiersOfTheirOwn) {
  const auto& all = PrivateInterfaces();
  for (std::size_t i = 0; i < all.size(); ++i) {
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      EXPECT_FALSE(all[i].iid == all[j].iid) << all[i].name << " and " << all[j].name;
    }
  }
}

bool Answers(IXMLDOMNode* object, const IID& iid) {
  void* out = nullptr;
  const HRESULT hr = object->QueryInterface(iid, &out);
  EXPECT_EQ(out != nullptr, com::SUCCEEDED(hr));
  return com::SUCCEEDED(hr);
}

// The document validates and looks up children but moves no content: its
// children are no element's content (a declaration, a document type).
TEST(PrivateInterfaces, TheDocumentAnswersOnlyWhatItImplements) {
  IXMLDOMDocument2Ptr doc = Parse("<r/>");
  IXMLDOMNodePtr node(doc);
  EXPECT_TRUE(Answers(node.get(), kSchemaValidationIid));
  EXPECT_TRUE(Answers(node.get(), kChildLookupIid));
  EXPECT_TRUE(Answers(node.get(), kUtf8MarkupIid));
  EXPECT_FALSE(Answers(node.get(), kTreeMovesIid));
  // Taken for a schema collection, a document would be read as one.
  EXPECT_FALSE(Answers(node.get(), validation::kSchemaCollectionContentIid));
}

TEST(PrivateInterfaces, NodesOtherThanTheDocumentDoNotValidate) {
  IXMLDOMDocument2Ptr doc = Parse("<r a='1'>t</r>");
  IXMLDOMElementPtr root;
  ASSERT_EQ(doc->get_documentElement(root.Receive()), com::S_OK);
  IXMLDOMNodePtr text;
  ASSERT_EQ(root->get_firstChild(text.Receive()), com::S_OK);
  IXMLDOMDocumentFragmentPtr fragment;
  ASSERT_EQ(doc->createDocumentFragment(fragment.Receive()), com::S_OK);
  for (IXMLDOMNode* node :
       {static_cast<IXMLDOMNode*>(root.get()), text.get(), static_cast<IXMLDOMNode*>(fragment.get())}) {
    EXPECT_TRUE(Answers(node, kTreeMovesIid)) << NodeName(node);
    EXPECT_TRUE(Answers(node, kUtf8MarkupIid)) << NodeName(node);
    EXPECT_FALSE(Answers(node, kSchemaValidationIid)) << NodeName(node);
  }
}

// The UTF-8 markup is get_xml's, byte for byte, for every kind of node.
TEST(PrivateInterfaces, Utf8MarkupIsWhatGetXmlGives) {
  IXMLDOMDocument2Ptr doc =
      Parse("<?xml version='1.0'?><!--c--><p:r xmlns:p='urn:p' p:a='\xC3\xA9'>t&amp;<i/></p:r>");
  IXMLDOMElementPtr root;
  ASSERT_EQ(doc->get_documentElement(root.Receive()), com::S_OK);
  IXMLDOMNodePtr attribute = Select(root.get(), "@*");
  IXMLDOMNodePtr text = Select(root.get(), "text()");
  void* service = nullptr;
  ASSERT_EQ(IXMLDOMNodePtr(doc)->QueryInterface(kUtf8MarkupIid, &service), com::S_OK);
  auto* markup = static_cast<IUtf8Markup*>(service);
  for (IXMLDOMNode* node : {static_cast<IXMLDOMNode*>(IXMLDOMNodePtr(doc).get()),
                            static_cast<IXMLDOMNode*>(root.get()), attribute.get(), text.get()}) {
    std::string utf8 = "left over";
    ASSERT_EQ(markup->xml(node, &utf8), com::S_OK) << NodeName(node);
    EXPECT_EQ(utf8, Xml(node)) << NodeName(node);
  }
  std::string none = "left over";
  EXPECT_EQ(markup->xml(nullptr, &none), com::E_INVALIDARG);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(markup->xml(root.get(), nullptr), com::E_POINTER);
}

}  // namespace
}  // namespace xmldom::testing
