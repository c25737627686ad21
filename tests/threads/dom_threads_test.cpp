// SPDX-License-Identifier: MIT
// Separate documents on separate threads: every thread loads, queries,
// changes, validates, transforms, saves and reloads documents of its own, all
// at the same time, and must get exactly what one thread alone gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "thread_test_support.h"

namespace threads::testing {
namespace {

using xmldom::IXMLDOMDocument2Ptr;
using xmldom::IXMLDOMElementPtr;
using xmldom::IXMLDOMNodeListPtr;
using xmldom::IXMLDOMNodePtr;
using xmldom::IXMLDOMParseErrorPtr;

// Turns a small numbered case into an order document, drives it through a fixed sequence of DOM
// calls and records result codes and values as a list of text steps. The test first runs all 52
// cases on one thread to get the expected lists, then lets the threads repeat them and compares
// step by step. The schema files, the stylesheets and the expected lists are shared, and are
// complete before the threads start. Documents, recorders and save paths belong to one thread
// each.
constexpr char kSchema[] = R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="orders">
    <xs:complexType>
      <xs:sequence>
        <xs:element name="item" maxOccurs="unbounded">
          <xs:complexType>
            <xs:simpleContent>
              <xs:extension base="xs:string">
                <xs:attribute name="qty" type="xs:positiveInteger" use="required"/>
              </xs:extension>
            </xs:simpleContent>
          </xs:complexType>
        </xs:element>
      </xs:sequence>
      <xs:attribute name="id" type="xs:string"/>
    </xs:complexType>
  </xs:element>
</xs:schema>)";

// The stylesheet includes a second file, which libxslt reads through the
// process-wide loader and security settings.
constexpr char kStylesheet[] =
    R"xsl(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:include href="common.xsl"/>
  <xsl:output method="text"/>
  <xsl:template match="/"><xsl:apply-templates select="orders/item"/>total=<xsl:value-of select="sum(//@qty)"/></xsl:template>
</xsl:stylesheet>)xsl";
constexpr char kIncluded[] =
    R"xsl(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:template match="item"><xsl:value-of select="."/>:<xsl:value-of select="@qty"/>;</xsl:template>
</xsl:stylesheet>)xsl";

struct Files {
  std::string schemas[2];
  std::string stylesheet;
  std::string directory;
};

// What one round of work saw; two rounds of the same case must see the same.
struct Outcome {
  std::vector<std::string> steps;
  bool operator==(const Outcome&) const = default;
};

// `items` is at least 1, since the schema requires an item; `schema` indexes `Files::schemas`, so
// it is 0 or 1.
struct Case {
  int items;
  bool invalid;
  int schema;
};

// In an invalid case the middle item gets qty 0, which xs:positiveInteger rejects. With 4 items
// that is index 2, so the quantities run 1, 2, 0, 4. With a single item it is the first one, which
// QueryAndChange later removes.
std::string OrdersText(const Case& c, const Files& files) {
  std::string text =
      "<orders xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
      "xsi:noNamespaceSchemaLocation='" +
      files.schemas[c.schema] + "'>";
  for (int i = 0; i < c.items; ++i) {
    const int qty = (c.invalid && i == c.items / 2) ? 0 : i + 1;
    text += "<item qty='" + std::to_string(qty) + "'>p" + std::to_string(i) + "</item>";
  }
  return text + "</orders>";
}

// Steps are compared by position, so the order of the recording calls is part of the result. A
// result code is joined with "=", a value with ":", as in "loaded:yes".
class Recorder {
 public:
  void Step(const std::string& what, com::HRESULT hr) {
    m_outcome.steps.push_back(what + "=" + std::to_string(hr));
  }
  void Value(const std::string& what, const std::string& value) {
    m_outcome.steps.push_back(what + ":" + value);
  }
  const Outcome& outcome() const { return m_outcome; }

 private:
  Outcome m_outcome;
};

IXMLDOMDocument2Ptr NewDocument() {
  xmldom::IXMLDOMDocument2* raw = nullptr;
  if (xmldom::CreateDOMDocument40(xmldom::IXMLDOMDocument2::iid, reinterpret_cast<void**>(&raw)) !=
      com::S_OK) {
    return {};
  }
  // Attach takes over the reference the factory handed out, without adding another.
  IXMLDOMDocument2Ptr doc = IXMLDOMDocument2Ptr::Attach(raw);
  // Loading synchronously means that a load has finished when it returns, so the calls after it
  // can use the document at once.
  doc->put_async(false);
  // This acts during parsing, so it has to be set before any load.
  doc->put_preserveWhiteSpace(true);
  return doc;
}

std::string XmlOf(xmldom::IXMLDOMNode* node) {
  com::BString xml;
  node->get_xml(&xml);
  return U8(xml);
}

// Adds three steps whether or not there is an error object; without one the code stays 0 and the
// reason empty.
void RecordValidation(Recorder& record, const IXMLDOMDocument2Ptr& doc, const std::string& what) {
  IXMLDOMParseErrorPtr error;
  record.Step(what, doc->validate(error.Receive()));
  std::int32_t code = 0;
  com::BString reason;
  if (error) {
    error->get_errorCode(&code);
    error->get_reason(&reason);
  }
  record.Value(what + " code", std::to_string(code));
  record.Value(what + " reason", U8(reason));
}

// Leaves the document changed for the validation, transform and save that follow: one item more at
// the end, one fewer at the front, and an id on the root.
void QueryAndChange(Recorder& record, const IXMLDOMDocument2Ptr& doc) {
  IXMLDOMNodeListPtr items;
  record.Step("selectNodes", doc->selectNodes(B("/orders/item"), items.Receive()));
  // -1 tells a missing list apart from an empty one.
  std::int32_t length = -1;
  if (items) items->get_length(&length);
  record.Value("items", std::to_string(length));

  IXMLDOMElementPtr root;
  record.Step("documentElement", doc->get_documentElement(root.Receive()));
  if (!root) return;
  IXMLDOMNodePtr last;
  record.Step("selectSingleNode",
              root->selectSingleNode(B("item[position() = last()]/@qty"), last.Receive()));
  if (last) record.Value("last qty", XmlOf(last.get()));

  IXMLDOMElementPtr added;
  record.Step("createElement", doc->createElement(B("item"), added.Receive()));
  if (!added) return;
  record.Step("setAttribute", added->setAttribute(B("qty"), B("7")));
  record.Step("put_text", added->put_text(B("added")));
  IXMLDOMNodePtr appended;
  // Appending before removing matters for a one-item order: the root keeps an item throughout, as
  // the schema demands, and the query below finds the original rather than the new one.
  record.Step("appendChild", root->appendChild(added.get(), appended.Receive()));
  IXMLDOMNodePtr first;
  root->selectSingleNode(B("item"), first.Receive());
  IXMLDOMNodePtr removed;
  if (first) record.Step("removeChild", root->removeChild(first.get(), removed.Receive()));
  record.Step("setAttribute id", root->setAttribute(B("id"), B("o1")));
  record.Value("changed", XmlOf(doc.get()));
}

// Works on the changed document. A valid case of two items has lost p0 and gained "added" by now,
// giving "p1:2;added:7;total=9".
void Transform(Recorder& record, const IXMLDOMDocument2Ptr& doc, const Files& files) {
  IXMLDOMDocument2Ptr stylesheet = NewDocument();
  bool loaded = false;
  // Loaded from its file, not from a string, so that the relative include of common.xsl resolves
  // beside it.
  record.Step("load stylesheet", stylesheet->load(com::Variant(B(files.stylesheet)), &loaded));
  com::BString output;
  record.Step("transformNode", doc->transformNode(stylesheet.get(), &output));
  record.Value("output", U8(output));
}

// `path` must not be in use by another thread during the call, since the file is written and then
// read back.
void SaveAndReload(Recorder& record, const IXMLDOMDocument2Ptr& doc, const std::string& path) {
  record.Step("save", doc->save(com::Variant(B(path))));
  IXMLDOMDocument2Ptr again = NewDocument();
  bool loaded = false;
  record.Step("load", again->load(com::Variant(B(path)), &loaded));
  record.Value("reloaded", loaded && XmlOf(again.get()) == XmlOf(doc.get()) ? "same" : "different");
  RecordValidation(record, again, "validate reloaded");
}

Outcome RunCase(const Case& c, const Files& files, const std::string& save_path) {
  Recorder record;
  IXMLDOMDocument2Ptr doc = NewDocument();
  bool loaded = false;
  record.Step("loadXML", doc->loadXML(B(OrdersText(c, files)), &loaded));
  record.Value("loaded", loaded ? "yes" : "no");
  RecordValidation(record, doc, "validate");
  QueryAndChange(record, doc);
  RecordValidation(record, doc, "validate changed");
  Transform(record, doc, files);
  SaveAndReload(record, doc, save_path);
  // A text that does not parse: its reason must be this thread's own.
  IXMLDOMDocument2Ptr broken = NewDocument();
  record.Step("loadXML broken", broken->loadXML(B("<orders><item></orders>"), &loaded));
  IXMLDOMParseErrorPtr error;
  broken->get_parseError(error.Receive());
  com::BString reason;
  if (error) error->get_reason(&reason);
  record.Value("broken reason", U8(reason));
  return record.outcome();
}

// Thread 3 at iteration 1 gets 1 + 16 % 13 = 4 items, invalid because 4 % 4 is 0, with schema 1. A
// thread keeps one schema throughout, and threads of equal parity share it.
Case CaseFor(int thread, int iteration) {
  return Case{1 + (thread * 5 + iteration) % 13, (thread + iteration) % 4 == 0, thread % 2};
}

constexpr int kThreads = 8;
// Item counts repeat every 13 iterations and validity every 4, so 52 iterations take a thread
// through each pairing of the two; 150 covers them more than twice.
constexpr int kIterations = 150;

TEST(DomThreads, SeparateDocumentsOnSeparateThreadsGetWhatOneThreadGets) {
  ScratchDirectory directory("dom-threads");
  Files files{{directory.Write("a.xsd", kSchema), directory.Write("b.xsd", kSchema)},
              directory.Write("style.xsl", kStylesheet),
              directory.path().string()};
  // Needed on disk before the first RunCase, whose stylesheet includes it by this name.
  directory.Write("common.xsl", kIncluded);

  // The expected outcome of every case, worked out by one thread alone.
  std::vector<Outcome> expected;
  for (int items = 1; items <= 13; ++items) {
    for (int invalid = 0; invalid < 2; ++invalid) {
      for (int schema = 0; schema < 2; ++schema) {
        expected.push_back(
            RunCase(Case{items, invalid == 1, schema}, files, directory.path() / "reference.xml"));
      }
    }
  }
  const auto expected_for = [&](const Case& c) -> const Outcome& {
    // Mirrors the nesting of the loops above, schema varying fastest. Four items, invalid, schema
    // 1 is ((3 * 2 + 1) * 2) + 1 = 15. The schema counts because its path appears in the recorded
    // XML.
    return expected[static_cast<std::size_t>(((c.items - 1) * 2 + (c.invalid ? 1 : 0)) * 2 + c.schema)];
  };
  // Guards against a comparison that would pass because outcomes do not depend on the case.
  ASSERT_NE(expected_for(Case{3, true, 0}), expected_for(Case{3, false, 0}));

  // Sized up front, so each thread writes only its own element and needs no lock; a non-empty
  // entry also ends that thread's loop.
  std::vector<std::string> failures(kThreads);
  RunTogether(kThreads, [&](int thread) {
    const std::string path = (directory.path() / std::to_string(thread).append(".xml")).string();
    for (int iteration = 0; iteration < kIterations && failures[thread].empty(); ++iteration) {
      const Case c = CaseFor(thread, iteration);
      const Outcome outcome = RunCase(c, files, path);
      const Outcome& want = expected_for(c);
      // Going step by step names the first difference instead of printing two whole outcomes.
      for (std::size_t step = 0; step < want.steps.size(); ++step) {
        const std::string got = step < outcome.steps.size() ? outcome.steps[step] : "(missing)";
        if (got != want.steps[step]) {
          failures[thread] =
              "iteration " + std::to_string(iteration) + ": " + got + " instead of " + want.steps[step];
          break;
        }
      }
    }
  });
  for (int thread = 0; thread < kThreads; ++thread) EXPECT_EQ(failures[thread], "") << "thread " << thread;
}

}  // namespace
}  // namespace threads::testing
