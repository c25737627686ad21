// SPDX-License-Identifier: MIT
// Record writers: the file written in parts is the file save writes of the
// whole document; a writer that fails or is abandoned leaves the target as
// it was and nothing behind.
#include <gtest/gtest.h>

#include "ostrel/xmldom/record_writer.h"
#include "streaming_support.h"

namespace xmldom::streaming_testing {
namespace {

// Gives the reason text of the document's last parse error. The results of the calls go unchecked
// and `error` is used at once, so this is meant for a document that has just been through a load,
// as in the failure message of Loaded.
std::string ParseReason(const IXMLDOMDocument2Ptr& document) {
  IXMLDOMParseErrorPtr error;
  document->get_parseError(error.Receive());
  com::BString reason;
  error->get_reason(&reason);
  return Utf8(reason);
}

// Parses UTF-8 text into a new document that keeps white space. The text goes to loadXML as
// UTF-16, so an encoding named in the declaration does not decode it here; it matters when the
// document is written. Each call gives a document of its own, which the tests need because a
// writer takes the parts it has written out of its document.
IXMLDOMDocument2Ptr Loaded(std::string_view xml) {
  const IXMLDOMDocument2Ptr document = NewDocument();
  std::u16string wide;
  EXPECT_EQ(com::Utf8ToUtf16(xml, wide), com::S_OK);
  bool loaded = false;
  EXPECT_EQ(document->loadXML(com::BString(wide), &loaded), com::S_OK);
  EXPECT_TRUE(loaded) << ParseReason(document);
  return document;
}

// Saves the document in one go and gives the bytes back as the yardstick for a file written in
// parts. The path is widened byte by byte, which is right for ASCII paths only.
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

// Skips text, comments and other nodes until an element turns up, and gives a null pointer when
// the parent has no child element. The white space kept by NewDocument makes the skipping
// necessary: the first child of the root in kOrders is a line break with two spaces.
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

// Puts markup on every side of the root: a comment before it and an instruction after it. Inside
// are an escaped ampersand, a prefixed and a default namespace, a namespace declared on an inner
// element, a non-ASCII attribute value and an empty element.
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
  // Loaded a second time, so that the document saved for comparison and the one the writer empties
  // are independent.
  const IXMLRecordWriterPtr writer = Writer(dir.File("parts.xml"), Loaded(kOrders));
  EXPECT_EQ(writer->writeChildren(), com::S_OK) << LastError();
  // The root's end tag and the instruction after it are not children of the root, so the
  // comparison below also covers what commit adds.
  EXPECT_EQ(writer->commit(), com::S_OK) << LastError();
  EXPECT_EQ(ReadBytes(dir.File("parts.xml")), whole);
}

// An EBCDIC code page: the declaration's line filled with the spaces save
// writes there, so that the markup after it starts where the parser reads
// the declared code page.
TEST(RecordWriter, WritesTheDeclarationsLineAsSaveDoesInAnEbcdicCodePage) {
  // Brackets and exclamation marks have different bytes in different EBCDIC code pages, so the
  // DOCTYPE, the comment and the text would show a file read in the wrong one.
  constexpr std::string_view kEbcdic =
      "<?xml version=\"1.0\" encoding=\"IBM037\"?>\n<!DOCTYPE r [<!ELEMENT r ANY><!ELEMENT a ANY>]>\n"
      "<r><!-- ! --><a>[1] &amp; {2}</a><a/></r>\n";
  const TempDir dir;
  const std::string whole = Saved(Loaded(kEbcdic), dir.File("whole.xml"));
  const IXMLRecordWriterPtr writer = Writer(dir.File("parts.xml"), Loaded(kEbcdic));
  EXPECT_EQ(writer->writeChildren(), com::S_OK) << LastError();
  EXPECT_EQ(writer->commit(), com::S_OK) << LastError();
  EXPECT_EQ(ReadBytes(dir.File("parts.xml")), whole);
  // Equal bytes would also come of two files that are wrong in the same way; loading the result
  // shows that it can be read back.
  EXPECT_TRUE(LoadFile(NewDocument(), dir.File("parts.xml"))) << LastError();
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
  // White space is kept, so the header's next sibling is the line break and indentation before the
  // first order. This variable holds that text node, and the sibling after it is the order
  // element.
  IXMLDOMNodePtr order;
  header->get_nextSibling(order.Receive());
  IXMLDOMNodePtr first;
  order->get_nextSibling(first.Receive());
  // Opening the first order also writes the header and the white space that stand before it; there
  // is no writeChildren call in this test.
  EXPECT_EQ(writer->open(first.get()), com::S_OK) << LastError();
  std::int32_t open = 0;
  writer->get_openCount(&open);
  // Two are open: the root, which counts from the start, and the order.
  EXPECT_EQ(open, 2);
  // The order's item has not been written by any call so far, so close must write it ahead of the
  // end tag. The second order is left to commit in the same way.
  EXPECT_EQ(writer->close(), com::S_OK) << LastError();
  EXPECT_EQ(writer->commit(), com::S_OK) << LastError();
  EXPECT_EQ(ReadBytes(dir.File("parts.xml")), whole);
}

IXMLDOMNodePtr AddChild(const IXMLDOMDocument2Ptr& document, IXMLDOMNode* parent,
                        const std::u16string& name) {
  IXMLDOMElementPtr element;
  EXPECT_EQ(document->createElement(com::BString(name), element.Receive()), com::S_OK) << LastError();
  IXMLDOMNodePtr added;
  EXPECT_EQ(parent->appendChild(element.get(), added.Receive()), com::S_OK) << LastError();
  return added;
}

IXMLDOMNodePtr Root(const IXMLDOMDocument2Ptr& document) {
  IXMLDOMElementPtr root;
  document->get_documentElement(root.Receive());
  return IXMLDOMNodePtr(root);
}

// Sets the property on the document passed in and returns that same document, so that the call can
// wrap Loaded.
IXMLDOMDocument2Ptr Indented(IXMLDOMDocument2Ptr document) {
  EXPECT_EQ(document->setProperty(com::BString(u"Indent"), com::Variant(true)), com::S_OK) << LastError();
  return document;
}

// Indented, the parts come out as the indented save lays out the whole: each
// on a line of its own at its depth, what is under xml:space="preserve" as
// it is.
TEST(RecordWriter, IndentsAsSaveIndentsWhenTheDocumentAsks) {
  // Without a line break of its own, so the match for a new line and two spaces checked below can
  // only come from indenting. It has a preserved element, nested elements with a comment, and an
  // element holding only text.
  constexpr std::string_view kNested =
      "<r><p xml:space='preserve'><a/><b/></p><q><c><d/></c><!--n--></q><s>t</s></r>";
  for (const std::string_view xml : {kOrders, kNested}) {
    const TempDir dir;
    const std::string whole = Saved(Indented(Loaded(xml)), dir.File("whole.xml"));
    EXPECT_NE(whole.find("\n  <"), std::string::npos) << whole;
    const IXMLDOMDocument2Ptr document = Indented(Loaded(xml));
    const IXMLRecordWriterPtr writer = Writer(dir.File("parts.xml"), document);
    // Every element of the root with content opened in turn (what is before
    // it written as parts), its content written inside it.
    const auto nextWithContent = [&] {
      for (IXMLDOMNodePtr child = FirstChildElement(Root(document).get()); child;) {
        bool content = false;
        child->hasChildNodes(&content);
        if (content) return child;
        IXMLDOMNodePtr next;
        child->get_nextSibling(next.Receive());
        child = next;
      }
      return IXMLDOMNodePtr();
    };
    for (IXMLDOMNodePtr child = nextWithContent(); child; child = nextWithContent()) {
      EXPECT_EQ(writer->open(child.get()), com::S_OK) << LastError();
      EXPECT_EQ(writer->close(), com::S_OK) << LastError();
    }
    EXPECT_EQ(writer->commit(), com::S_OK) << LastError();
    EXPECT_EQ(ReadBytes(dir.File("parts.xml")), whole);
  }
}

TEST(RecordWriter, AnAbandonedWriterLeavesTheTargetAsItWasAndNothingBehind) {
  const TempDir dir;
  const std::string target = dir.Write("out.xml", "old content");
  {
    // The inner block ends the writer's life without a commit before the target is looked at.
    const IXMLDOMDocument2Ptr document = Loaded("<r><a/></r>");
    const IXMLRecordWriterPtr writer = Writer(target, document);
    EXPECT_EQ(writer->writeChildren(), com::S_OK);
  }
  EXPECT_EQ(ReadBytes(target), "old content");
  // Any temporary file left beside the target would show up as a second entry.
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"out.xml"});
}

TEST(RecordWriter, APartTheEncodingCannotHoldIsRefusedBeforeAnyOfItIsWritten) {
  const TempDir dir;
  const std::string target = dir.Write("out.xml", "old content");
  const IXMLDOMDocument2Ptr document =
      Loaded("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r><a>caf\u00e9</a></r>");
  const IXMLRecordWriterPtr writer = Writer(target, document);
  EXPECT_EQ(writer->writeChildren(), com::S_OK) << LastError();
  // ISO-8859-1 has the é of the first part but not this Greek letter. In text a character
  // reference could stand for it, but an element name cannot hold one, so the part cannot be
  // written at all.
  AddChild(document, Root(document).get(), u"\u03b1");
  EXPECT_EQ(writer->writeChildren(), com::E_FAIL);
  const std::string reason = LastError();
  EXPECT_NE(reason.find("Cannot save to '" + target + "'"), std::string::npos) << reason;
  // The writer takes nothing after a failure, and leaves the target as it was.
  EXPECT_EQ(writer->commit(), com::E_FAIL);
  // A later call repeats the reason of the first failure instead of giving one of its own.
  EXPECT_EQ(LastError(), reason);
  EXPECT_EQ(ReadBytes(target), "old content");
}

// One writer that cannot be created. The name becomes part of the test's name, so it must be
// unique and made of letters and digits.
struct RefusedWriterCase {
  const char* name;
  const char* document;
  const char* target;  // in the test's directory
  const char* reason;  // a part of the reason
};

class RefusedWriters : public testing::TestWithParam<RefusedWriterCase> {};

TEST_P(RefusedWriters, FailAtOnceWithTheReasonSaveGives) {
  const TempDir dir;
  const IXMLDOMDocument2Ptr document = Loaded(GetParam().document);
  IXMLRecordWriterPtr writer;
  EXPECT_TRUE(com::FAILED(CreateRecordWriter(dir.File(GetParam().target), document.get(), writer.Receive())));
  const std::string reason = LastError();
  EXPECT_NE(reason.find(GetParam().reason), std::string::npos) << reason;
  // Checked for every case: a refusal leaves no file, and for the missing directory no directory
  // either.
  EXPECT_TRUE(dir.Entries().empty());
}

// The first two cases fail by the declared encoding, which does not hinder Loaded because it
// parses UTF-16; the last two fail by the target, where "." is the temporary directory itself.
INSTANTIATE_TEST_SUITE_P(
    Faults, RefusedWriters,
    testing::Values(RefusedWriterCase{"AnEncodingThatDoesNotReadBack",
                                      "<?xml version=\"1.0\" encoding=\"UTF-7\"?><r/>", "out.xml",
                                      "would not load again"},
                    RefusedWriterCase{"AnUnknownEncoding", "<?xml version=\"1.0\" encoding=\"no-such\"?><r/>",
                                      "out.xml", "the encoding 'no-such' is not supported"},
                    RefusedWriterCase{"AMissingDirectory", "<r/>", "missing/out.xml", "does not exist"},
                    RefusedWriterCase{"ADirectory", "<r/>", ".", "it is a directory"}),
    [](const testing::TestParamInfo<RefusedWriterCase>& info) { return std::string(info.param.name); });

TEST(RecordWriter, OnlyAChildOfTheInnermostOpenElementOpens) {
  const TempDir dir;
  const IXMLDOMDocument2Ptr document = Loaded("<r><a><b/></a></r>");
  const IXMLRecordWriterPtr writer = Writer(dir.File("out.xml"), document);
  IXMLDOMNodePtr a = FirstChildElement(Root(document).get());
  IXMLDOMNodePtr b = FirstChildElement(a.get());
  // b is a grandchild of the root, and at this point only the root is open.
  EXPECT_EQ(writer->open(b.get()), com::E_INVALIDARG);
  // The root is open but is not for close to end; commit does that.
  EXPECT_EQ(writer->close(), com::E_INVALIDARG);
  EXPECT_EQ(writer->open(a.get()), com::S_OK);
  // Commit with a still open writes what is left in it and ends both a and the root.
  EXPECT_EQ(writer->commit(), com::S_OK) << LastError();
  EXPECT_EQ(ReadBytes(dir.File("out.xml")), "<r><a><b/></a></r>\n");
  EXPECT_EQ(writer->writeChildren(), com::E_FAIL);
}

TEST(RecordWriter, WhatIsWrittenIsLetGoUnlessSomeoneHoldsIt) {
  const TempDir dir;
  // The writer is made while the root is still empty; the children added afterwards must still
  // land between a start and an end tag.
  const IXMLDOMDocument2Ptr document = Loaded("<r/>");
  const IXMLRecordWriterPtr writer = Writer(dir.File("out.xml"), document);
  const IXMLDOMNodePtr kept = AddChild(document, Root(document).get(), u"kept");
  // The returned pointer is dropped, so the test holds on to "kept" alone.
  AddChild(document, Root(document).get(), u"gone");
  EXPECT_EQ(writer->writeChildren(), com::S_OK);
  // Starts at -1 so that the 0 expected below has to come from the call.
  std::int32_t pending = -1;
  writer->get_pendingCount(&pending);
  EXPECT_EQ(pending, 0);
  IXMLDOMNodePtr parent;
  // S_FALSE means there is no parent: the written element has been taken out of the tree, yet
  // stays usable through the pointer held here.
  EXPECT_EQ(kept->get_parentNode(parent.Receive()), com::S_FALSE);
  EXPECT_EQ(NodeName(kept.get()), "kept");
  EXPECT_EQ(writer->commit(), com::S_OK);
  EXPECT_EQ(ReadBytes(dir.File("out.xml")), "<r><kept/><gone/></r>\n");
}

}  // namespace
}  // namespace xmldom::streaming_testing
