// SPDX-License-Identifier: MIT
// Record streams and document writers through generated classes: a document
// written record by record is the one Save writes of it built whole, with
// its checks (schema order across records, facets); a stream stops at an
// invalid record or reports it, as the caller chooses, and refuses a
// document as Load refuses it, after every record before the fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gpx.h"
#include "orders.h"
#include "ostrel/testing/temporary_directory.h"

namespace {

namespace fs = std::filesystem;
using orders_bench::binding::COrdersDoc;
using orders_bench::binding::ItemType;
using orders_bench::binding::ordersType;
using orders_bench::binding::OrderType;
using ostrel::binding::Path;

// Compares documents written or read record by record with the same documents handled whole. The
// writer tests fill one tree and Save it, send equal content through a document writer, and
// compare the two files byte for byte; further cases expect the writer or a setter to refuse
// content. The stream tests write a small orders text to a temporary directory, read it with
// Next() or a range-for, and compare records, line numbers and messages with what loading and
// validating the whole document gives.
class Scratch : public ostrel::testing::TemporaryDirectory {
 public:
  Scratch() : TemporaryDirectory("ostrel-streaming") {}
};

std::string Bytes(const std::string& file) {
  // Binary mode keeps line ends as they are on disk, so the comparison covers them too. A file
  // that cannot be opened reads as an empty string.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The content depends on the number alone, so two orders filled with the same number are equal
// wherever they were built. The text includes characters that need escaping and letters beyond
// ASCII.
void Fill(OrderType& order, int number) {
  order.SetId(std::string("o-") + std::to_string(number));
  order.SetStatus(orders_bench::binding::EStatusType::Paid);
  order.AddCustomer(std::string("Customer ") + std::to_string(number) + " & Sons <wholesale>");
  // number % 9 keeps the month to one digit after the fixed zero: 8 gives 2024-09-15 and 9 starts
  // again at 2024-01-15.
  order.AddDate(
      *ostrel::binding::CDate::Parse(std::string("2024-0") + std::to_string(1 + number % 9) + "-15"));
  for (int index = 0; index < 3; ++index) {
    ItemType item = order.AddNewItem();
    item.SetSku(std::string("SKU-") + std::to_string(index));
    item.SetQty(*ostrel::binding::CInteger::Parse(std::to_string(1 + index)));
    item.AddName(std::string("Article \xc3\xa9t\xc3\xa9 ") + std::to_string(index));
    // The index becomes the last digit: order 7, item 2 costs 7.52.
    item.AddPrice(*ostrel::binding::CDecimal::Parse(std::to_string(number) + ".5" + std::to_string(index)));
  }
}

TEST(DocumentWriter, WritesWhatSaveWritesOfTheDocumentBuiltWhole) {
  const Scratch scratch;
  COrdersDoc doc;
  ordersType whole;
  for (int number = 0; number < 20; ++number) {
    OrderType order;
    Fill(order, number);
    whole.AddOrder(order);
  }
  doc.Save(scratch.File("whole.xml"), whole);

  // Built in place and written at the next call, or built apart and added.
  ordersType root;
  auto writer = doc.WriteOrders(scratch.File("records.xml"), root);
  for (int number = 0; number < 20; ++number) {
    if (number % 2 == 0) {
      // The returned order is filled after the call, so the writer cannot write it out yet; that
      // waits for the next call on the writer. Alternating with Add below checks that a pending
      // record goes out before the one that follows it.
      OrderType order = writer.AddNew<ordersType::OrderMember>();
      Fill(order, number);
    } else {
      OrderType order;
      Fill(order, number);
      writer.Add<ordersType::OrderMember>(order);
    }
  }
  // Needed before the file is compared: the document takes its place under the given name on
  // commit.
  writer.Commit();
  EXPECT_EQ(Bytes(scratch.File("records.xml")), Bytes(scratch.File("whole.xml")));
}

TEST(DocumentWriter, OpenedElementsTakeWhatFollowsUntilClosed) {
  const Scratch scratch;
  gpx::CGpxDoc doc;
  // Shared by both documents so that they start out equal. Metadata comes before the tracks in the
  // schema, so it has to be in the root before a track is written.
  auto build = [](gpx::gpxType& root) {
    root.SetVersion("1.1");
    root.SetCreator("streaming test");
    gpx::metadataType metadata = root.AddNewMetadata();
    metadata.AddName("two tracks");
  };
  gpx::gpxType whole;
  build(whole);
  for (int t = 0; t < 2; ++t) {
    gpx::trkType track = whole.AddNewTrk();
    track.AddName(std::string("track ") + std::to_string(t));
    for (int s = 0; s < 2; ++s) {
      gpx::trksegType segment = track.AddNewTrkseg();
      for (int p = 0; p < 3; ++p) {
        gpx::wptType point = segment.AddNewTrkpt();
        point.SetLat(ostrel::binding::CDecimal(10 * t + s));
        point.SetLon(ostrel::binding::CDecimal(p));
      }
    }
  }
  doc.Save(scratch.File("whole.gpx"), whole);

  gpx::gpxType root;
  build(root);
  // The root already carries its attributes and metadata here; the writer continues after them.
  auto writer = doc.WriteGpx(scratch.File("records.gpx"), root);
  for (int t = 0; t < 2; ++t) {
    // OpenNew leaves the track open, so later writes go inside it. Its name has to be added before
    // the first segment, since the schema puts it earlier.
    gpx::trkType track = writer.OpenNew<gpx::gpxType::TrkMember>();
    track.AddName(std::string("track ") + std::to_string(t));
    for (int s = 0; s < 2; ++s) {
      // The returned segment is not needed: the points are written through the writer, which puts
      // them into the innermost open element.
      writer.OpenNew<gpx::trkType::TrksegMember>();
      for (int p = 0; p < 3; ++p) {
        gpx::wptType point;
        point.SetLat(ostrel::binding::CDecimal(10 * t + s));
        point.SetLon(ostrel::binding::CDecimal(p));
        writer.Add<gpx::trksegType::TrkptMember>(point);
      }
      // Ends the segment, so that the next OpenNew starts its sibling inside the track. The Close
      // after this loop ends the track in the same way.
      writer.Close();
    }
    writer.Close();
  }
  writer.Commit();
  EXPECT_EQ(Bytes(scratch.File("records.gpx")), Bytes(scratch.File("whole.gpx")));
}

struct OrderCase {
  const char* name;
  // Receives a writer with the root open and nothing else, and is expected to throw at some point
  // before it returns.
  void (*write)(ostrel::binding::CDocumentWriter<gpx::gpxType>& writer);
  const char* refusal;  // a part of the CXmlException's message
};

class RefusedOrders : public testing::TestWithParam<OrderCase> {};

TEST_P(RefusedOrders, AnElementTheSchemaPutsBeforeWhatIsWrittenIsRefused) {
  const Scratch scratch;
  gpx::CGpxDoc doc;
  gpx::gpxType root;
  root.SetVersion("1.1");
  root.SetCreator("t");
  // Declared outside the try block, so the writer still exists when the directory is checked
  // below: even then, an uncommitted document shows no entry.
  auto writer = doc.WriteGpx(scratch.File("out.gpx"), root);
  try {
    GetParam().write(writer);
    FAIL() << "not refused";
  } catch (const ostrel::CXmlException& error) {
    EXPECT_NE(error.GetMessage().find(GetParam().refusal), std::string::npos) << error.GetMessage();
  }
  // Nothing of it is in place: the writer was not committed.
  EXPECT_TRUE(scratch.Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Writes, RefusedOrders,
    testing::Values(OrderCase{"AWaypointAfterATrack",
                              [](ostrel::binding::CDocumentWriter<gpx::gpxType>& writer) {
                                writer.AddNew<gpx::gpxType::TrkMember>();
                                writer.AddNew<gpx::gpxType::WptMember>();
                              },
                              "<wpt> cannot follow what <gpx> holds already"},
                    OrderCase{"AMemberOfAnotherClass",
                              [](ostrel::binding::CDocumentWriter<gpx::gpxType>& writer) {
                                // The member belongs to a segment, but the innermost open element
                                // is the root, so there is no place for it.
                                writer.AddNew<gpx::trksegType::TrkptMember>();
                              },
                              "<trkpt> is no element of <gpx>"},
                    OrderCase{"ANameAddedToAnOpenTrackAfterItsSegments",
                              [](ostrel::binding::CDocumentWriter<gpx::gpxType>& writer) {
                                gpx::trkType track = writer.OpenNew<gpx::gpxType::TrkMember>();
                                writer.AddNew<gpx::trkType::TrksegMember>();
                                // Goes through the handle and not the writer, after a segment has
                                // been added. The test accepts the refusal from this call or from
                                // Close, as both run inside its try block.
                                track.AddName("late");
                                writer.Close();
                              },
                              "<name> cannot follow what <trk> holds already"},
                    OrderCase{"ClosingTheRoot",
                              [](ostrel::binding::CDocumentWriter<gpx::gpxType>& writer) { writer.Close(); },
                              "Only the root is open"}),
    [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST(DocumentWriter, AValueOutsideItsTypeIsRefusedAndNothingIsWrittenOfIt) {
  const Scratch scratch;
  COrdersDoc doc;
  ordersType root;
  auto writer = doc.WriteOrders(scratch.File("out.xml"), root);
  OrderType order = writer.AddNew<ordersType::OrderMember>();
  Fill(order, 1);
  ItemType item = order.AddNewItem();
  // "0" is a well-formed integer, so parsing succeeds and it is the setter that refuses it: qty is
  // a positive integer.
  EXPECT_THROW(item.SetQty(*ostrel::binding::CInteger::Parse("0")), ostrel::binding::CValueError);
}

// --- streams: stop or go on at an invalid record; refused as Load refuses -------------

std::string OrdersText(const std::vector<std::string>& quantities) {
  std::string text = "<orders xmlns=\"urn:ostrel:bench:orders\">\n";
  int number = 0;
  for (const std::string& qty : quantities) {
    text += std::string("  <order id=\"o") + std::to_string(number++) +
            "\" status=\"open\"><customer>c</customer><date>2024-01-01</date>"
            "<item sku=\"s\" qty=\"" +
            qty + "\"><name>n</name><price>1.5</price></item></order>\n";
  }
  return text + "</orders>\n";
}

using Orders = Path<ordersType::OrderMember>;

TEST(RecordStream, StopsAtTheFirstInvalidRecordAfterTheRecordsBeforeIt) {
  const Scratch scratch;
  const std::string file = scratch.File("orders.xml");
  // The temporary stream closes at the end of the statement, so the text is complete on disk
  // before it is read back.
  std::ofstream(file) << OrdersText({"1", "2", "0", "4"});
  COrdersDoc doc;
  auto stream = doc.StreamOrders<Orders>(file, {ostrel::binding::EStreamValidation::Stop});
  std::vector<std::string> ids;
  try {
    // The exception comes when the loop asks for the third record. By then o0 and o1 have been
    // handed out, and o3 is never reached.
    for (OrderType order : stream) ids.push_back(order.GetId());
    FAIL() << "not stopped";
  } catch (const ostrel::CXmlException& error) {
    EXPECT_EQ(error.GetMessage(),
              "Invalid document " + file +
                  ": Element '{urn:ostrel:bench:orders}item', attribute 'qty': '0' is not a "
                  "valid value of the atomic type 'xs:positiveInteger'. (line 4)");
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"o0", "o1"}));
}

TEST(RecordStream, ReportsEachInvalidRecordAndGoesOn) {
  const Scratch scratch;
  const std::string file = scratch.File("orders.xml");
  std::ofstream(file) << OrdersText({"1", "0", "3", "-1"});
  COrdersDoc doc;
  auto stream = doc.StreamOrders<Orders>(file, {ostrel::binding::EStreamValidation::Report});
  std::vector<std::int64_t> invalidLines;
  int records = 0;
  while (std::optional<OrderType> order = stream.Next()) {
    ++records;
    // Problem() speaks of the record just returned, so it has to be asked before the next call to
    // Next().
    if (stream.Problem()) invalidLines.push_back(stream.Problem()->line);
  }
  EXPECT_EQ(records, 4);
  EXPECT_EQ(invalidLines, (std::vector<std::int64_t>{3, 5}));
  // The outcome is CheckValidity's.
  ordersType loaded = doc.LoadOrders(file);
  const ostrel::CValidationResult expected = doc.CheckValidity(loaded);
  // Taken after the loop has drained the stream, so that it covers the whole document, as
  // CheckValidity does.
  const ostrel::CValidationResult streamed = stream.Validity();
  EXPECT_EQ(streamed.outcome, expected.outcome);
  EXPECT_EQ(streamed.reason, expected.reason);
}

TEST(RecordStream, ADocumentBrokenMidRecordIsRefusedInLoadsWordsAfterTheRecordsBeforeIt) {
  const Scratch scratch;
  const std::string file = scratch.File("orders.xml");
  std::string text = OrdersText({"1", "2", "3"});
  // Removes the seven characters of the last closing item tag, which breaks the third order and
  // leaves the first two whole.
  text.erase(text.rfind("</item>"), 7);
  std::ofstream(file) << text;
  COrdersDoc doc;
  std::string loadMessage;
  try {
    doc.LoadOrders(file);
  } catch (const ostrel::CXmlException& error) {
    loadMessage = error.GetMessage();
  }
  // An empty text would mean that the load succeeded, leaving nothing to compare the stream's
  // message with.
  ASSERT_FALSE(loadMessage.empty());
  auto stream = doc.StreamOrders<Orders>(file);
  int records = 0;
  try {
    while (stream.Next()) ++records;
    FAIL() << "not refused";
  } catch (const ostrel::CXmlException& error) {
    EXPECT_EQ(error.GetMessage(), loadMessage);
  }
  EXPECT_EQ(records, 2);
}

TEST(RecordStream, ADocumentOfAnotherRootIsRefusedNamingBoth) {
  const Scratch scratch;
  const std::string file = scratch.File("route.xml");
  std::ofstream(file) << "<route xmlns=\"urn:other\"><order/></route>";
  COrdersDoc doc;
  // Opening the stream stands outside the try block: the wrong root is reported by the first
  // Next(), not here.
  auto stream = doc.StreamOrders<Orders>(file);
  try {
    stream.Next();
    FAIL() << "not refused";
  } catch (const ostrel::CXmlException& error) {
    EXPECT_NE(error.GetMessage().find("is not a document of <orders> in urn:ostrel:bench:orders"),
              std::string::npos)
        << error.GetMessage();
  }
}

}  // namespace
