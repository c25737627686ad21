// SPDX-License-Identifier: MIT
// Record streams: which elements come as records, which join the context,
// and in which order, whatever the document's layout; records are documents
// of their own; a document is refused as load refuses it, with the same
// reason, after every record before the fault.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "streaming_support.h"

namespace xmldom::streaming_testing {
namespace {

constexpr std::string_view kGpx = R"(<?xml version="1.0"?>
<gpx xmlns="urn:g" version="1.1">
  <metadata><name>m</name></metadata>
  <trk>
    <name>day</name>
    <trkseg>
      <trkpt lat="1"/>
      <trkpt lat="2"><ele>5</ele></trkpt>
    </trkseg>
    <trkseg/>
  </trk>
</gpx>
)";

TEST(RecordStream, HandsOutRecordsAndContainersInDocumentOrder) {
  const TempDir dir;
  // A path starts below the root element, so gpx is not named in it.
  const IXMLRecordStreamPtr stream = Open(dir.Write("a.gpx", kGpx), {{PathOf("trk/trkseg/trkpt", "urn:g")}});
  // An element off the path is reported once as outside, without its children: the name in
  // metadata has no line. The empty trkseg still gives its enter and leave.
  EXPECT_EQ(Trace(*stream.get()),
            "enter 0 gpx\n"
            "outside 1 metadata\n"
            "enter 1 trk\n"
            "outside 2 name\n"
            "enter 2 trkseg\n"
            "record 3 trkpt (path 0, line 7)\n"
            "record 3 trkpt (path 0, line 8)\n"
            "leave 2 trkseg\n"
            "enter 2 trkseg\n"
            "leave 2 trkseg\n"
            "leave 1 trk\n"
            "leave 0 gpx\n"
            "end\n");
}

TEST(RecordStream, TheLayoutOfTheDocumentChangesNothing) {
  std::string oneLine(kGpx);
  // Takes out line breaks only. In this document they stand between tags, so nothing runs
  // together.
  std::erase(oneLine, '\n');
  const TempDir dir;
  const IXMLRecordStreamPtr spread = Open(dir.Write("a.gpx", kGpx), {{PathOf("trk/trkseg/trkpt", "urn:g")}});
  const IXMLRecordStreamPtr packed =
      Open(dir.Write("b.gpx", oneLine), {{PathOf("trk/trkseg/trkpt", "urn:g")}});
  std::string expected = Trace(*spread.get());
  // The line number in a record's entry is the one thing that may differ, so 7 and 8 become 1
  // before the comparison.
  for (const std::string_view line : {"line 7", "line 8"})
    expected.replace(expected.find(line), line.size(), "line 1");
  EXPECT_EQ(Trace(*packed.get()), expected);
}

TEST(RecordStream, SeveralPathsComeInDocumentOrderAndARecordWinsOverAContainer) {
  const TempDir dir;
  const std::string file = dir.Write("a.xml", "<r><a><b/><c/></a><b/><a><b/></a></r>");
  // a is a record of path 1, though path 0 would go on through it.
  const IXMLRecordStreamPtr stream = Open(file, {{PathOf("a/b"), PathOf("a"), PathOf("b")}});
  // The b and c inside the first a have no entries, since they belong to the record's own tree.
  // Only the b directly below r is a record, of path 2.
  EXPECT_EQ(Trace(*stream.get()),
            "enter 0 r\n"
            "record 1 a (path 1, line 1)\n"
            "record 1 b (path 2, line 1)\n"
            "record 1 a (path 1, line 1)\n"
            "leave 0 r\n"
            "end\n");
}

struct StepCase {
  const char* name;
  // Holds two lists: an element is taken when one of the tests in the first list takes it and none
  // in the second does.
  SRecordStep step;
  const char* records;  // the local names of the records, in order
};

class RecordSteps : public testing::TestWithParam<StepCase> {};

TEST_P(RecordSteps, TakeTheElementsTheirTestsTake) {
  const TempDir dir;
  const std::string file =
      dir.Write("a.xml", R"(<r xmlns:x="urn:x" xmlns:y="urn:y"><x:a/><y:a/><a/><x:b/><b/></r>)");
  const IXMLRecordStreamPtr stream = Open(file, {{CRecordPath{GetParam().step}}});
  std::string records;
  // The start value only has to differ from End so that the loop is entered; next() overwrites it.
  for (ERecordEvent event = ERecordEvent::Enter; event != ERecordEvent::End;) {
    ASSERT_EQ(stream->next(&event), com::S_OK) << LastError();
    IXMLDOMNodePtr element;
    if (event == ERecordEvent::Record && stream->get_element(element.Receive()) == com::S_OK)
      records += NodeName(element.get()) + " ";
  }
  EXPECT_EQ(records, GetParam().records);
}

// An empty namespace in a Name test means no namespace, so it takes a but not x:a. OtherNamespace
// with urn:x takes y:a only: elements without a namespace are not "other". In the last case the
// first list would take x:a and x:b, and the second removes x:a.
INSTANTIATE_TEST_SUITE_P(
    Tests, RecordSteps,
    testing::Values(StepCase{"ByName", {{{EElementMatch::Name, "urn:x", "a"}}, {}}, "x:a "},
                    StepCase{"WithoutNamespace", {{{EElementMatch::Name, "", "a"}}, {}}, "a "},
                    StepCase{"AnyElement", {{{EElementMatch::AnyElement, "", ""}}, {}}, "x:a y:a a x:b b "},
                    StepCase{"InNamespace", {{{EElementMatch::InNamespace, "urn:x", ""}}, {}}, "x:a x:b "},
                    StepCase{"OtherNamespace", {{{EElementMatch::OtherNamespace, "urn:x", ""}}, {}}, "y:a "},
                    StepCase{"SeveralTests",
                             {{{EElementMatch::Name, "urn:y", "a"}, {EElementMatch::Name, "", "b"}}, {}},
                             "y:a b "},
                    StepCase{
                        "AWildcardLeavingOutNamedMembers",
                        {{{EElementMatch::InNamespace, "urn:x", ""}}, {{EElementMatch::Name, "urn:x", "a"}}},
                        "x:b "}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST(RecordStream, RecordsAreDocumentsOfTheirOwnThatOutliveTheStream) {
  const TempDir dir;
  const std::string file = dir.Write("a.xml", R"(<r xmlns="urn:d" xmlns:p="urn:p" xmlns:q="urn:q">
    <item p:at="1" type="q:kind">one</item><item>two</item></r>)");
  // Declared outside the inner block, so the records are read after the stream pointer has gone
  // out of scope.
  std::vector<IXMLDOMDocument2Ptr> records;
  {
    const IXMLRecordStreamPtr stream = Open(file, {{PathOf("item", "urn:d")}});
    for (ERecordEvent event = ERecordEvent::Enter; event != ERecordEvent::End;) {
      ASSERT_EQ(stream->next(&event), com::S_OK);
      IXMLDOMDocument2Ptr record;
      // Asked after every event, not just after Record. For the others it must not return S_OK, or
      // the count below would exceed two.
      if (stream->get_record(record.Receive()) == com::S_OK) records.push_back(record);
    }
  }
  ASSERT_EQ(records.size(), 2u);
  // The namespaces in scope where it stood are in scope in it: the prefix of
  // a QName value reads, nothing undeclared is written.
  EXPECT_EQ(
      Xml(records[0].get()),
      "<item xmlns=\"urn:d\" xmlns:p=\"urn:p\" xmlns:q=\"urn:q\" p:at=\"1\" type=\"q:kind\">one</item>\n");
  // The second item has no declaration of its own; its namespace comes from the default one on r.
  IXMLDOMElementPtr second;
  records[1]->get_documentElement(second.Receive());
  com::BString uri;
  second->get_namespaceURI(&uri);
  EXPECT_EQ(Utf8(uri), "urn:d");
}

TEST(RecordStream, TheContextHoldsTheOpenContainersAndWhatPassedOutsideTheRecords) {
  const TempDir dir;
  const IXMLRecordStreamPtr stream = Open(dir.Write("a.gpx", kGpx), {{PathOf("trk/trkseg/trkpt", "urn:g")}});
  IXMLDOMDocument2Ptr context;
  // Fetched once, before the first next(). The same object is read again later and shows where the
  // stream stands by then.
  ASSERT_EQ(stream->get_context(context.Receive()), com::S_OK);
  std::vector<std::string> seen;
  for (ERecordEvent event = ERecordEvent::Enter; event != ERecordEvent::End;) {
    ASSERT_EQ(stream->next(&event), com::S_OK);
    // Kept as text, because the context goes on changing with every next().
    if (event == ERecordEvent::Record) seen.push_back(Xml(context.get()));
  }
  // The segment is empty although a record has just come out of it: records do not join the
  // context.
  EXPECT_EQ(seen[0],
            "<gpx xmlns=\"urn:g\" version=\"1.1\"><metadata><name>m</name></metadata>"
            "<trk><name>day</name><trkseg/></trk></gpx>\n");
  // The first segment went with its end, the second one too.
  EXPECT_EQ(seen[1], seen[0]);
  // At the end trk is gone together with its name, while the root and the metadata directly below
  // it remain.
  EXPECT_EQ(Xml(context.get()),
            "<gpx xmlns=\"urn:g\" version=\"1.1\"><metadata><name>m</name></metadata></gpx>\n");
}

TEST(RecordStream, EntityReferencesInRecordsShowTheirEntity) {
  const TempDir dir;
  const std::string file =
      dir.Write("a.xml", "<!DOCTYPE r [<!ENTITY who \"the world\">]><r><a>hello &who;</a></r>");
  const IXMLRecordStreamPtr stream = Open(file, {{PathOf("a")}});
  ERecordEvent event = ERecordEvent::End;
  // Also stops on a failure or at the end; the assertion on get_element then reports that there is
  // no record.
  while (stream->next(&event) == com::S_OK && event != ERecordEvent::Record) {
  }
  IXMLDOMNodePtr record;
  ASSERT_EQ(stream->get_element(record.Receive()), com::S_OK);
  com::BString text;
  record->get_text(&text);
  // Reading the text expands the entity, whereas the XML keeps the reference as written.
  EXPECT_EQ(Utf8(text), "hello the world");
  EXPECT_EQ(Xml(record.get()), "<a>hello &who;</a>");
}

// --- refused documents: load's reason, after the records before the fault ---------------

// A reason without its column: where the input ends inside a text, the
// parser the stream reads with is a character short of the one load reads
// with.
std::string WithoutColumn(std::string reason) {
  const std::size_t column = reason.rfind(", column ");
  if (column != std::string::npos) reason.erase(column, reason.size() - 1 - column);
  return reason;
}

// The reason load gives for the file, empty when it loads.
std::string LoadReason(const std::string& file) {
  const IXMLDOMDocument2Ptr document = NewDocument();
  if (LoadFile(document, file)) return {};
  IXMLDOMParseErrorPtr error;
  document->get_parseError(error.Receive());
  com::BString reason;
  error->get_reason(&reason);
  return Utf8(reason);
}

struct RefusedCase {
  const char* name;
  const char* document;
  int records;  // handed out before the failure
};

class RefusedDocuments : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedDocuments, FailWithLoadsReasonAfterTheRecordsBeforeTheFault) {
  const TempDir dir;
  const std::string file = dir.Write("a.xml", GetParam().document);
  const std::string reason = LoadReason(file);
  // The comparison needs a document that load refuses; an empty reason would mean that it loaded.
  ASSERT_FALSE(reason.empty());
  const IXMLRecordStreamPtr stream = Open(file, {{PathOf("a")}});
  int records = 0;
  ERecordEvent event = ERecordEvent::Enter;
  HRESULT hr = com::S_OK;
  // Ends either on a failing result or on End. The assertion after it tells the two apart, as
  // reaching the end would mean the document was accepted.
  while ((hr = stream->next(&event)) == com::S_OK && event != ERecordEvent::End) {
    if (event == ERecordEvent::Record) ++records;
  }
  ASSERT_TRUE(com::FAILED(hr)) << "the stream reached the end";
  // Read before next() is called again, so that the repeated failure can be compared with the
  // first one, column included.
  const std::string failure = LastError();
  EXPECT_EQ(WithoutColumn(failure), WithoutColumn(reason));
  EXPECT_EQ(records, GetParam().records);
  // The failure stays.
  EXPECT_TRUE(com::FAILED(stream->next(&event)));
  EXPECT_EQ(LastError(), failure);
}

// One complete record stands ahead of the nesting, so the count shows that it was handed out
// before the fault.
std::string Nested(int depth) {
  std::string text = "<r><a/>";
  for (int level = 0; level < depth; ++level) text += "<x>";
  for (int level = 0; level < depth; ++level) text += "</x>";
  return text + "</r>";
}

// RefusedCase stores only a pointer, so texts built at run time need an owner that lives as long
// as the tests.
const std::string kDeep = Nested(300);
// Each entity repeats the one before ten times: a has 10 characters, b 100, c 1000, and i comes to
// 1,000,000,000. The first, empty a is the one record expected before the expansion is refused.
const std::string kLaughs =
    "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
    "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
    "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">"
    "<!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\"><!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\">"
    "<!ENTITY i \"&h;&h;&h;&h;&h;&h;&h;&h;&h;&h;\">]><r><a/><a>&i;</a></r>";

// A record counts only once it is complete: in CutOffMidRecord the second a is still open, which
// leaves 1. UnboundPrefix stops inside its third a, and the sound one after it is not handed out.
// The text after the root comes too late to hold back the record before it.
INSTANTIATE_TEST_SUITE_P(
    Faults, RefusedDocuments,
    testing::Values(RefusedCase{"BrokenMidRecord", "<r>\n<a>1</a>\n<a>2</a>\n<a><b>3</a>\n</r>", 2},
                    RefusedCase{"CutOffMidRecord", "<r>\n<a>1</a>\n<a>2", 1},
                    RefusedCase{"CutOffBetweenRecords", "<r><a/><a/>", 2},
                    RefusedCase{"UnboundPrefix", "<r><a/><a/><a><p:b/></a><a/></r>", 2},
                    RefusedCase{"Empty", "", 0}, RefusedCase{"TextAfterTheRoot", "<r><a/></r>text", 1},
                    RefusedCase{"MalformedDeclaration",
                                "<?xml version=\"1.0\"standalone=\"yes\"?><r><a/></r>", 0},
                    RefusedCase{"NestedTooDeep", kDeep.c_str(), 1},
                    RefusedCase{"EntityExpansionBomb", kLaughs.c_str(), 1}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST(RecordStream, AFileThatCannotBeReadIsRefusedAtOnce) {
  const TempDir dir;
  IXMLRecordStreamPtr stream;
  // The refusal comes from creation itself, before any next(), and the error names the file.
  EXPECT_TRUE(com::FAILED(CreateRecordStream(dir.File("missing.xml"), {{PathOf("a")}}, stream.Receive())));
  EXPECT_NE(LastError().find("missing.xml"), std::string::npos);
  EXPECT_TRUE(com::FAILED(CreateRecordStream(dir.path().string(), {{PathOf("a")}}, stream.Receive())));
  EXPECT_NE(LastError().find("it is a directory"), std::string::npos);
  EXPECT_TRUE(com::FAILED(CreateRecordStream("http://example.com/a.xml", {{PathOf("a")}}, stream.Receive())));
  // The file is readable here; the empty list of paths is what is refused.
  EXPECT_EQ(CreateRecordStream(dir.Write("a.xml", "<r/>"), {}, stream.Receive()), com::E_INVALIDARG);
}

TEST(RecordStream, ExternalEntitiesAreNotRead) {
  const TempDir dir;
  // The entity's file really exists beside the document, so a missing text in the record cannot be
  // put down to a missing file.
  dir.Write("secret.txt", "secret");
  const std::string file =
      dir.Write("a.xml", "<!DOCTYPE r [<!ENTITY s SYSTEM \"secret.txt\">]><r><a>&s;</a></r>");
  const IXMLRecordStreamPtr stream = Open(file, {{PathOf("a")}});
  ERecordEvent event = ERecordEvent::End;
  while (stream->next(&event) == com::S_OK && event != ERecordEvent::Record) {
  }
  IXMLDOMNodePtr record;
  ASSERT_EQ(stream->get_element(record.Receive()), com::S_OK);
  EXPECT_EQ(Xml(record.get()).find("secret"), std::string::npos);
}

TEST(RecordStream, SeparateStreamsOnSeparateThreads) {
  const TempDir dir;
  std::string text = "<r>";
  for (int record = 0; record < 2000; ++record)
    text += std::string("<a n=\"") + std::to_string(record) + "\"><b>x</b></a>";
  const std::string file = dir.Write("a.xml", text + "</r>");
  std::vector<std::thread> threads;
  // Sized before the threads start and not resized afterwards, so the references stay valid. Each
  // thread counts in its own element and needs no lock.
  std::vector<int> counts(4, 0);
  for (int& count : counts) {
    threads.emplace_back([&file, &count] {
      IXMLRecordStreamPtr stream;
      // A failing thread just returns; its count stays short of 2000, and the comparison at the
      // end shows it.
      if (com::FAILED(CreateRecordStream(file, {{PathOf("a")}}, stream.Receive()))) return;
      for (ERecordEvent event = ERecordEvent::Enter; event != ERecordEvent::End;) {
        if (com::FAILED(stream->next(&event))) return;
        if (event == ERecordEvent::Record) ++count;
      }
    });
  }
  // The threads hold references to `file` and `counts`, so all are joined before the counts are
  // read and those locals go away.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(counts, std::vector<int>(4, 2000));
}

}  // namespace
}  // namespace xmldom::streaming_testing
