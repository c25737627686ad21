// SPDX-License-Identifier: MIT
// Streamed records are the loaded ones: on GPX, ISO 20022 pain.001, KML and
// SAML documents, every record a stream hands out has the same elements,
// attributes and text as the element the loaded document holds in its
// place, and is read as the same class of actual type; the containers and
// the root carry what the loaded ones carry outside the records.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gpx.h"
#include "kml.h"
#include "ostrel/binding/round_trip.h"
#include "pain.h"
#include "saml.h"

namespace {

namespace fs = std::filesystem;
using ostrel::binding::Path;
using ostrel::binding::roundtrip::TreeDifference;

const fs::path kData = GENERATOR_TEST_DATA;
const fs::path kGpxData = GPX_EXAMPLE_DATA;

std::string Text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // The two iterators copy the file byte for byte, and binary mode keeps line ends untranslated. A
  // file that cannot be opened gives an empty string instead of an error.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A node and the one it stands for elsewhere: the same tree, the same type.
template <typename N>
void ExpectSame(N& loaded, N& streamed, const std::string& where) {
  // TreeDifference describes the difference as text, so an empty string means the trees match and
  // anything else shows up in the failure message next to `where`.
  EXPECT_EQ(TreeDifference(loaded.GetDOMNode(), streamed.GetDOMNode(), true), "") << where;
  // Node classes that do not satisfy TypedNodeValue skip this branch at compile time, so
  // ExpectSame can also be instantiated for them; for those only the trees are compared.
  if constexpr (ostrel::binding::TypedNodeValue<N>) {
    EXPECT_EQ(loaded.ActualType().name, streamed.ActualType().name) << where;
  }
}

// --- GPX: waypoints, route points and track points, in one pass -----------------------

using Waypoints = Path<gpx::gpxType::WptMember>;
using RoutePoints = Path<gpx::gpxType::RteMember, gpx::rteType::RteptMember>;
using TrackPoints = Path<gpx::gpxType::TrkMember, gpx::trkType::TrksegMember, gpx::trksegType::TrkptMember>;

// The points of a loaded GPX root, in document order, and the routes and
// tracks they are in (by their positions).
struct LoadedPoints {
  std::vector<gpx::wptType> points;
  // Runs parallel to `points`: paths[i] is 0 for a waypoint, 1 for a route point and 2 for a track
  // point. The numbers must match the order of the path arguments given to StreamGpx, because the
  // test compares them with PathIndex().
  std::vector<std::size_t> paths;
  std::vector<gpx::rteType> routes;
  std::vector<gpx::trkType> tracks;
};

// Collects all waypoints, then the points of each route, then those of each track. This equals
// document order because GPX puts wpt before rte and rte before trk. Two waypoints and a route of
// three points give paths 0, 0, 1, 1, 1.
LoadedPoints PointsOf(gpx::gpxType& root) {
  LoadedPoints loaded;
  for (auto w = root.GetFirstWpt(); w; w = root.GetNextWpt(w)) {
    loaded.points.push_back(root.GetWptAtCursor(w));
    loaded.paths.push_back(0);
  }
  for (auto r = root.GetFirstRte(); r; r = root.GetNextRte(r)) {
    gpx::rteType route = root.GetRteAtCursor(r);
    loaded.routes.push_back(route);
    for (auto p = route.GetFirstRtept(); p; p = route.GetNextRtept(p)) {
      loaded.points.push_back(route.GetRteptAtCursor(p));
      loaded.paths.push_back(1);
    }
  }
  for (auto t = root.GetFirstTrk(); t; t = root.GetNextTrk(t)) {
    gpx::trkType track = root.GetTrkAtCursor(t);
    loaded.tracks.push_back(track);
    for (auto s = track.GetFirstTrkseg(); s; s = track.GetNextTrkseg(s)) {
      gpx::trksegType segment = track.GetTrksegAtCursor(s);
      for (auto p = segment.GetFirstTrkpt(); p; p = segment.GetNextTrkpt(p)) {
        // Points of all segments go into one flat list, so segment boundaries are not recorded;
        // only the order of the points is checked against the stream.
        loaded.points.push_back(segment.GetTrkptAtCursor(p));
        loaded.paths.push_back(2);
      }
    }
  }
  return loaded;
}

std::vector<fs::path> GpxFiles() {
  std::vector<fs::path> files;
  // directory_iterator does not descend into subdirectories, so the nested directory is listed by
  // itself. A directory that does not exist throws here, before any test runs.
  for (const fs::path& dir : {kGpxData, kGpxData / "gpxpy"}) {
    for (const auto& entry : fs::directory_iterator(dir)) {
      const std::string name = entry.path().filename();
      if (entry.path().extension() == ".gpx" && name != "broken.gpx" && name != "invalid.gpx")
        files.push_back(entry.path());
    }
  }
  // Directory iteration has no specified order; sorting keeps the order of the test cases the same
  // from run to run.
  std::sort(files.begin(), files.end());
  return files;
}

class GpxStreaming : public testing::TestWithParam<fs::path> {};

TEST_P(GpxStreaming, RecordsAndContainersAreTheLoadedOnes) {
  const std::string file = GetParam().string();
  gpx::CGpxDoc doc;
  gpx::gpxType root = doc.LoadGpx(file);
  LoadedPoints loaded = PointsOf(root);
  // One stream follows three paths at once, and their positions here (0, 1, 2) are what
  // PathIndex() and the second argument of Container refer to.
  auto stream = doc.StreamGpx<Waypoints, RoutePoints, TrackPoints>(file);
  std::size_t index = 0;
  std::size_t routes = 0;
  std::size_t tracks = 0;
  for (ostrel::binding::EStep step = stream.Step(); step != ostrel::binding::EStep::End;
       step = stream.Step()) {
    // A route is compared when the stream leaves it, after its content has passed. Depth 1 on path
    // 1 is the rte element itself.
    if (step == ostrel::binding::EStep::Leave && stream.Depth() == 1 && stream.PathIndex() == 1) {
      gpx::rteType route = stream.Container<1, 1>();
      // The ASSERT ends the test before the index below could run past the loaded routes, should
      // the stream report more of them than were loaded.
      ASSERT_LT(routes, loaded.routes.size());
      EXPECT_EQ(route.HasName() ? route.GetName() : "",
                loaded.routes[routes].HasName() ? loaded.routes[routes].GetName() : "");
      ++routes;
    }
    // The depth check matters on this path: a track segment is a container too, one level further
    // down, and leaving it must not count as leaving the track.
    if (step == ostrel::binding::EStep::Leave && stream.Depth() == 1 && stream.PathIndex() == 2) {
      gpx::trkType track = stream.Container<1, 2>();
      ASSERT_LT(tracks, loaded.tracks.size());
      EXPECT_EQ(track.GetTrksegCount(), 0) << "the segments are containers, not kept";
      EXPECT_EQ(track.HasName() ? track.GetName() : "",
                loaded.tracks[tracks].HasName() ? loaded.tracks[tracks].GetName() : "");
      ++tracks;
    }
    // Leaving a container and any other step that is not a record ends here, so `index` advances
    // once per streamed point and stays aligned with loaded.points.
    if (step != ostrel::binding::EStep::Record) continue;
    ASSERT_LT(index, loaded.points.size()) << file;
    EXPECT_EQ(static_cast<std::size_t>(stream.PathIndex()), loaded.paths[index])
        << file << " point " << index;
    auto record = stream.CurrentRecord();
    // All three paths end in a wptType, so one lambda serves whichever alternative is held. The
    // reference it returns points into `record`, which therefore has to stay a named variable for
    // as long as `point` is used.
    gpx::wptType& point = std::visit([](gpx::wptType& p) -> gpx::wptType& { return p; }, record);
    ExpectSame(loaded.points[index], point, file + " point " + std::to_string(index));
    ++index;
  }
  // The checks inside the loop only catch surplus items; these totals catch a stream that ended
  // early or skipped a point, route or track.
  EXPECT_EQ(index, loaded.points.size()) << file;
  EXPECT_EQ(routes, loaded.routes.size()) << file;
  EXPECT_EQ(tracks, loaded.tracks.size()) << file;
  // Read after the End step, when the whole file has passed.
  gpx::gpxType context = stream.GetRoot();
  EXPECT_EQ(context.GetVersion(), root.GetVersion());
  EXPECT_EQ(context.GetCreator(), root.GetCreator());
  EXPECT_EQ(context.HasMetadata(), root.HasMetadata());
  if (root.HasMetadata()) {
    gpx::metadataType a = root.GetMetadata();
    gpx::metadataType b = context.GetMetadata();
    ExpectSame(a, b, file + " metadata");
  }
}

INSTANTIATE_TEST_SUITE_P(BundledFiles, GpxStreaming, testing::ValuesIn(GpxFiles()),
                         [](const testing::TestParamInfo<fs::path>& info) {
                           std::string name = info.param.stem();
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so a stem like "my-track" becomes "my_track". Names must also
                           // be unique, so stems have to stay distinct across both directories
                           // after the replacement.
                           for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

// --- pain.001: credit transfers of several payment instructions ----------------------

std::string Replaced(std::string text, const std::string& what, const std::string& with) {
  // Changes the first occurrence only. `what` must occur in the text: otherwise find returns npos
  // and replace throws std::out_of_range.
  return text.replace(text.find(what), what.size(), with);
}

// The sample with its one transfer three times over (each with an end-to-end
// id of its own), in two payment instructions (with ids of their own).
std::string PaymentsDocument() {
  std::string text = Text(kData / "pain.001.001.09" / "sample.xml");
  const std::size_t start = text.find("<CdtTrfTxInf>");
  // One past the closing tag, so the substring is the complete element and the copies are inserted
  // directly behind it.
  const std::size_t end = text.find("</CdtTrfTxInf>") + std::string("</CdtTrfTxInf>").size();
  const std::string transfer = text.substr(start, end - start);
  text.insert(end, "\n" + Replaced(transfer, "SomethingUnique", "SecondOne") + "\n" +
                       Replaced(transfer, "SomethingUnique", "ThirdOne"));
  // These positions are searched after the transfers were inserted, since the insertion moved the
  // closing tag. The copied instruction therefore already holds three transfers, which makes 2 x 3
  // = 6 in the document.
  const std::size_t info_start = text.find("<PmtInf>");
  const std::size_t info_end = text.find("</PmtInf>") + std::string("</PmtInf>").size();
  const std::string info = text.substr(info_start, info_end - info_start);
  // The copy differs in its id and in a name, so a stream that still showed the first instruction
  // while handing out the second one's transfers would fail the comparison.
  text.insert(info_end, "\n" + Replaced(Replaced(info, "OurPaymentInfo", "OtherInfo"), "<Nm>OurCorp</Nm>",
                                        "<Nm>OtherCorp</Nm>"));
  return text;
}

TEST(PainStreaming, TransfersComeWithTheirPaymentInstructionAndHeader) {
  // The process id keeps test processes running at the same time from writing to each other's
  // file.
  const fs::path file =
      fs::temp_directory_path() / (std::string("ostrel-pain-") + std::to_string(::getpid()) + ".xml");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is loaded below.
  std::ofstream(file) << PaymentsDocument();
  pain001::CDocumentDoc doc;
  pain001::Document root = doc.LoadDocument(file.string());
  pain001::CustomerCreditTransferInitiationV09 initiation = root.GetCstmrCdtTrfInitn();
  using Transfers = Path<pain001::Document::CstmrCdtTrfInitnMember,
                         pain001::CustomerCreditTransferInitiationV09::PmtInfMember,
                         pain001::PaymentInstruction30::CdtTrfTxInfMember>;
  auto stream = doc.StreamDocument<Transfers>(file.string());
  int transfers = 0;
  for (pain001::CreditTransferTransaction34 transfer : stream) {
    // Each instruction holds three transfers, so the running number splits into instruction and
    // position: transfer 4 is in instruction 4 / 3 = 1 at position 4 % 3 = 1.
    const int info = transfers / 3;
    pain001::PaymentInstruction30 loadedInfo = initiation.GetPmtInfAt(info);
    pain001::CreditTransferTransaction34 loaded = loadedInfo.GetCdtTrfTxInfAt(transfers % 3);
    ExpectSame(loaded, transfer, std::string("transfer ") + std::to_string(transfers));
    // What precedes the transfers in their instruction is there to read.
    pain001::PaymentInstruction30 streamedInfo = stream.Container<2>();
    EXPECT_EQ(streamedInfo.GetPmtInfId(), loadedInfo.GetPmtInfId());
    pain001::PartyIdentification135 a = loadedInfo.GetDbtr();
    pain001::PartyIdentification135 b = streamedInfo.GetDbtr();
    ExpectSame(a, b, "debtor");
    // Container takes the depth on the path: 1 is the initiation that holds the group header, 2
    // the payment instruction. Both are readable while the loop is still inside them.
    pain001::GroupHeader85 header = stream.Container<1>().GetGrpHdr();
    EXPECT_EQ(header.GetMsgId(), initiation.GetGrpHdr().GetMsgId());
    ++transfers;
  }
  // Guards against a stream that ends early or yields nothing, which the loop alone would let
  // pass.
  EXPECT_EQ(transfers, 6);
  fs::remove(file);
}

// --- KML: the features of a document, of their actual classes -------------------------

TEST(KmlStreaming, FeaturesAreReadAsTheirActualClasses) {
  const std::string file = (kData / "kml-2.2" / "samples" / "states.kml").string();
  kml::CKmlDoc doc;
  kml::KmlType root = doc.LoadKml(file);
  kml::AbstractFeatureType top = root.GetAbstractFeatureGroup();
  // The root hands out its feature as the abstract class; As gives the concrete one, or an empty
  // optional when the actual type does not fit.
  std::optional<kml::DocumentType> document = ostrel::binding::As<kml::DocumentType>(top);
  ASSERT_TRUE(document);
  using Features =
      Path<kml::KmlType::AbstractFeatureGroupMember, kml::DocumentType::AbstractFeatureGroupMember>;
  auto stream = doc.StreamKml<Features>(file);
  int index = 0;
  // This cursor moves through the loaded features in step with the stream, one advance per
  // streamed feature.
  auto loaded = document->GetFirstAbstractFeatureGroup();
  for (kml::AbstractFeatureType feature : stream) {
    ASSERT_TRUE(loaded);
    kml::AbstractFeatureType expected = document->GetAbstractFeatureGroupAtCursor(loaded);
    ExpectSame(expected, feature, std::string("feature ") + std::to_string(index));
    EXPECT_TRUE(ostrel::binding::As<kml::PlacemarkType>(feature)) << index;
    // The document's own name and styles passed before its features.
    kml::AbstractFeatureType container = stream.Container<1>();
    std::optional<kml::DocumentType> streamedDocument = ostrel::binding::As<kml::DocumentType>(container);
    ASSERT_TRUE(streamedDocument);
    EXPECT_EQ(streamedDocument->GetName(), document->GetName());
    EXPECT_EQ(streamedDocument->GetAbstractStyleSelectorGroupCount(),
              document->GetAbstractStyleSelectorGroupCount());
    loaded = document->GetNextAbstractFeatureGroup(loaded);
    ++index;
  }
  // An exhausted cursor shows that no loaded feature was left out of the stream.
  EXPECT_FALSE(loaded);
  // A lower bound, so that the test cannot pass on a document with few or no features.
  EXPECT_GT(index, 40);
}

// --- SAML: entity descriptors of metadata, assertions of responses ---------------------

TEST(SamlStreaming, EntityDescriptorsOfMetadata) {
  for (const char* sample : {"metadata_example.xml", "extended.xml"}) {
    const std::string file = (kData / "saml-2.0" / "samples" / sample).string();
    md::CEntitiesDescriptorDoc doc;
    md::EntitiesDescriptorType root = doc.LoadEntitiesDescriptor(file);
    auto stream =
        doc.StreamEntitiesDescriptor<Path<md::EntitiesDescriptorType::EntityDescriptorMember>>(file);
    int index = 0;
    for (md::EntityDescriptorType entity : stream) {
      // Matched by position: the streamed entity number `index` must equal the loaded child with
      // the same index.
      md::EntityDescriptorType loaded = root.GetEntityDescriptorAt(index);
      ExpectSame(loaded, entity, std::string(sample) + " entity " + std::to_string(index));
      EXPECT_EQ(entity.GetEntityID(), loaded.GetEntityID());
      ++index;
    }
    EXPECT_EQ(index, root.GetEntityDescriptorCount()) << sample;
    EXPECT_GT(index, 0) << sample;
  }
}

TEST(SamlStreaming, AssertionsOfResponses) {
  for (const char* sample : {"saml_signed.xml", "saml_unsigned.xml", "attribute_response.xml"}) {
    const std::string file = (kData / "saml-2.0" / "samples" / sample).string();
    samlp::CResponseDoc doc;
    samlp::ResponseType root = doc.LoadResponse(file);
    auto stream = doc.StreamResponse<Path<samlp::ResponseType::AssertionMember>>(file);
    int index = 0;
    for (saml2::AssertionType assertion : stream) {
      saml2::AssertionType loaded = root.GetAssertionAt(index);
      ExpectSame(loaded, assertion, std::string(sample) + " assertion " + std::to_string(index));
      ++index;
    }
    // Unlike the metadata test, this sets no minimum: a response without direct Assertion children
    // passes with 0 on both sides.
    EXPECT_EQ(index, root.GetAssertionCount()) << sample;
    // The issuer and status came before the assertions.
    samlp::ResponseType context = stream.GetRoot();
    EXPECT_EQ(context.HasStatus(), root.HasStatus()) << sample;
    EXPECT_EQ(context.GetID(), root.GetID()) << sample;
  }
}

}  // namespace
