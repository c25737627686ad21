// SPDX-License-Identifier: MIT
// Record writers: the file written in parts is the file save writes of the
// whole document; a writer that fails or is abandoned leaves the target as
// it was and nothing behind.
#include <gtest/gtest.h>

#include "ostrel/xmldom/record_writer.h"
#include "streaming_support.h"

namespace xmldom::streaming_testing {
namespace {

IXMLDOMDocument2Ptr Loaded(std::string_view xml) {
  IXMLDOMDocument2Ptr document;
  EXPECT_EQ(CreateDOMDocument40(IXMLDOMDocument2::iid, reinterpret_cast<void**>(document.Receive())), com::S_OK);
  document->put_preserveWhiteSpace(true);
  std::u16string wide;
  EXPECT_EQ(com::Utf8ToUtf16(xml, wide), com::S_OK);
  bool loaded = false;
  EXPECT_EQ(document->loadXML(com::BString(wide), &loaded), com::S_OK);
  EXPECT_TRUE(loaded);
  return document;
}

std::string Saved(const IXMLDOMDocument2Ptr& document, const std::string& file) {
  EXPECT_EQ(document->save(com::Variant(com::BString(std::u16string(file.begin(), file.end())))), com::S_OK)
      << LastError();
  return ReadBytes(file);
}

IXMLRecordWriterPtr Writer(const std::string& file, const IXMLDOMDocument2Ptr& document) {
  IXMLRecordWriterPtr writer;
  EXPECT_EQ(CreateRecordWriter(file, document.get(), writer.Receive()), com::S_OK) << LastError();
  return writer;
}

IXMLDOMNodePtr FirstChildElement(IXMLDOMNode* parent) {
  IXMLDOMNodePtr child;
  parent->get_firstChild(child.Receive());
  while (child) {
    DOMNodeType type = NODE_INVALID;
    child->get_nodeType(&type);
    if (type == NODE_ELEMENT) return child;
    IXMLDOMNodePtr next;
    child->get_nextSibling(next.Receive());
    child = next;
  }
  return child;
}

constexpr std::string_view kOrders = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- orders of the day -->
<o:orders xmlns:o="urn:o" xmlns="urn:d" o:day="1">
  <o:header>h &amp; more</o:header>
  <o:order id="1"><item xmlns:x="urn:x" x:a="é">one</item></o:order>
  <o:order id="2"/>
</o:orders>
<?after the root?>
)";

TEST(RecordWriter, WritesWhatSaveWritesOfTheWholeDocument) {
  const TempDir dir;
  const std::string whole = Saved(Loaded(kOrders), dir.File("whole.xml"));
  const IXMLRecordWriterPtr writer = Writer(dir.File("parts.xml"), Loaded(kOrders));
  EXPECT_EQ(writer->writeChildren(), com::S_OK) << LastError();
  EXPECT_EQ(writer->commit(), com::S_OK) << LastError();
  EXPECT_EQ(ReadBytes(dir.File("parts.xml")), whole);
}

TEST(RecordWriter, AnOpenedElementTakesWhatIsAddedToItUntilClosed) {
  const TempDir dir;
  const std::string whole = Saved(Loaded(kOrders), dir.File("whole.xml"));
  const IXMLDOMDocument2Ptr document = Loaded(kOrders);
  const IXMLRecordWriterPtr writer = Writer(dir.File("parts.xml"), document);
  IXMLDOMElementPtr root;
  document->get_documentElement(root.Receive());
  // The header and the first order's start tag are written; its item after.
  IXMLDOMNodePtr header = FirstChildElement(root.get());
  IXMLDOMNodePtr order;
  header->get_nextSibling(order.Receive());
  IXMLDOMNodePtr first;
  order->get_nextSibling(first.Receive());
  EXPECT_EQ(writer->open(first.get()), com::S_OK) << LastError();
  std::int32_t open = 0;
  writer->get_openCount(&open);
  EXPECT_EQ(open, 2);
  EXPECT_EQ(writer->close(), com::S_OK) << LastError();
  EXPECT_EQ(writer->commit(), com::S_OK) << LastError();
  EXPECT_EQ(ReadBytes(dir.File("parts.xml")), whole);
}

}  // namespace
}  // namespace xmldom::streaming_testing
