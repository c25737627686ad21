// SPDX-License-Identifier: MIT
// Comment and processing-instruction data that would end its markup early
// ("--" or a final "-" in a comment, "?>" in a processing instruction) is
// refused by every call that would store it; data that fits is kept as it is
// through serialising and parsing again.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core_test_support.h"

namespace xmldom::testing {
namespace {

// Stores `data` in a comment or processing instruction of `doc` one way.
struct Store {
  // Also the suffix of the test name, so it has to be unique and free of spaces and punctuation.
  const char* name;
  // Selects the list of refused data, the message to look for and the XPath used to find the node
  // again.
  DOMNodeType type;
  // Returns the result of the storing call only; the node that was written to is released inside.
  std::function<HRESULT(const IXMLDOMDocument2Ptr& doc, std::string_view data)> call;
};
void PrintTo(const Store& store, std::ostream* out) { *out << store.name; }

// A processing instruction cannot be made without a target, so it gets "note"; a comment has no
// name.
IXMLDOMNodePtr Empty(const IXMLDOMDocument2Ptr& doc, DOMNodeType type) {
  return NsNode(doc, type, type == NODE_PROCESSING_INSTRUCTION ? "note" : "", "");
}

// Covers creation with data and the setters on an existing node, because a check in one of them
// would not protect the others.
const Store kStores[] = {
    {"createComment", NODE_COMMENT,
     [](const IXMLDOMDocument2Ptr& doc, std::string_view data) {
       IXMLDOMCommentPtr out;
       return doc->createComment(B(data), out.Receive());
     }},
    {"createProcessingInstruction", NODE_PROCESSING_INSTRUCTION,
     [](const IXMLDOMDocument2Ptr& doc, std::string_view data) {
       IXMLDOMProcessingInstructionPtr out;
       return doc->createProcessingInstruction(B("note"), B(data), out.Receive());
     }},
    {"commentPutText", NODE_COMMENT,
     [](const IXMLDOMDocument2Ptr& doc, std::string_view data) {
       return Empty(doc, NODE_COMMENT)->put_text(B(data));
     }},
    {"commentPutNodeValue", NODE_COMMENT,
     [](const IXMLDOMDocument2Ptr& doc, std::string_view data) {
       return Empty(doc, NODE_COMMENT)->put_nodeValue(B(data));
     }},
    {"commentPutData", NODE_COMMENT,
     [](const IXMLDOMDocument2Ptr& doc, std::string_view data) {
       // put_data belongs to the comment interface, so the plain node has to be converted first.
       const IXMLDOMCommentPtr comment(Empty(doc, NODE_COMMENT));
       return comment->put_data(B(data));
     }},
    {"processingInstructionPutText", NODE_PROCESSING_INSTRUCTION,
     [](const IXMLDOMDocument2Ptr& doc, std::string_view data) {
       return Empty(doc, NODE_PROCESSING_INSTRUCTION)->put_text(B(data));
     }},
    {"processingInstructionPutData", NODE_PROCESSING_INSTRUCTION,
     [](const IXMLDOMDocument2Ptr& doc, std::string_view data) {
       const IXMLDOMProcessingInstructionPtr pi(Empty(doc, NODE_PROCESSING_INSTRUCTION));
       return pi->put_data(B(data));
     }},
};

class MarkupData : public ::testing::TestWithParam<Store> {};

TEST_P(MarkupData, DataThatWouldEndTheMarkupIsRefused) {
  const bool comment = GetParam().type == NODE_COMMENT;
  // A final "-" is as bad as "--": with the closing "-->" written after it, "ends-" would become
  // "ends--->", which holds a double hyphen inside the comment.
  const char* const attacks[] = {"x --><admin>true</admin><!-- ", "--", "ends-", "-"};
  const char* const pi_attacks[] = {"x ?><role>root</role><?note y", "?>", "a?>b"};
  // The arrays differ in length and so in type, and the conditional operator needs one common
  // type; copying either into a vector provides it.
  for (const char* data : comment ? std::vector<const char*>(std::begin(attacks), std::end(attacks))
                                  : std::vector<const char*>(std::begin(pi_attacks), std::end(pi_attacks))) {
    IXMLDOMDocument2Ptr doc = Parse("<r/>");
    EXPECT_EQ(GetParam().call(doc, data), com::E_INVALIDARG) << data;
    // The message has to quote the sequence that is not allowed, including for data that merely
    // ends in one hyphen.
    EXPECT_NE(LastErrorDescription().find(comment ? "\"--\"" : "\"?>\""), std::string::npos) << data;
  }
}

// Data that fits, right beside the refused forms, is kept exactly.
TEST_P(MarkupData, DataThatFitsIsKeptThroughSerialisingAndParsing) {
  const bool comment = GetParam().type == NODE_COMMENT;
  const char* const fits[] = {"- x -x", "a - b", "-leading", "? >", "?", ">", "<admin/>"};
  for (const char* data : fits) {
    if (comment && std::string_view(data).ends_with('-')) continue;
    IXMLDOMDocument2Ptr doc = Parse("<r/>");
    ASSERT_EQ(GetParam().call(doc, data), com::S_OK) << data;
    // The call above keeps its node to itself, so a second one with the same data is made here to
    // go through the round trip.
    IXMLDOMNodePtr node = Empty(doc, GetParam().type);
    ASSERT_EQ(node->put_text(B(data)), com::S_OK) << data;
    Append(Root(doc).get(), node.get());
    IXMLDOMDocument2Ptr again = Parse(Xml(doc.get()));
    IXMLDOMNodePtr child = Select(Root(again).get(), comment ? "comment()" : "processing-instruction()");
    ASSERT_TRUE(child) << Xml(doc.get());
    EXPECT_EQ(NodeText(child.get()), data);
    // Matters for "<admin/>": after parsing again it must still be data and not an element.
    EXPECT_FALSE(Select(again.get(), "//admin")) << Xml(doc.get());
  }
}

INSTANTIATE_TEST_SUITE_P(Calls, MarkupData, ::testing::ValuesIn(kStores),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace xmldom::testing
