// SPDX-License-Identifier: MIT
// Every member of the binding, written through its accessors, saved, loaded
// and read back, comes back equal; and the document is valid GPX.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "binding/gpx.h"
#include "test_support.h"

namespace {

using ostrel::binding::CDateTime;
using ostrel::binding::CGYear;

// Dereferences the parsed result without testing it, so the text has to be a valid dateTime.
CDateTime Time(const char* text) { return *CDateTime::Parse(text); }

// An empty text or type means that the link has no such element, not that it has an empty one.
// FillLink and ExpectLink both follow this rule.
struct LinkValues {
  std::string href;
  std::string text;
  std::string type;
};

// SamplePoint fills this by position, so a field that is added or moved here needs the same change
// in its list of values.
struct PointValues {
  double lat;
  double lon;
  double ele;
  CDateTime time;
  double magvar;
  double geoidheight;
  std::string name, cmt, desc, src;
  std::vector<LinkValues> links;
  std::string sym, type;
  gpx::EFixType fix;
  std::uint64_t sat;
  double hdop, vdop, pdop, ageofdgpsdata;
  std::int64_t dgpsid;
};

// Only latitude, longitude and elevation depend on n, which is enough to show points that were
// swapped. For n = 10 they are 45.00001, -123.0000101 and 1244.5.
PointValues SamplePoint(int n) {
  const double d = n;
  // The fixed values are chosen to be awkward: markup characters and quotes that need escaping,
  // spaces at both ends of a text, 359.9999 just below the excluded 360, and 1023 as the largest
  // station number. The second link has neither text nor type.
  return {45.0 + d * 1e-6,
          -123.0000001 - d * 1e-6,
          1234.5 + d,
          Time("2024-06-01T06:00:00Z"),
          359.9999,
          -12.25,
          "point & <name>",
          "comment \"quoted\"",
          "  spaces kept  ",
          "GPS",
          {{"https://example.org/p?a=1&b=2", "the page", "text/html"}, {"urn:isbn:0451450523", "", ""}},
          "Flag, Blue",
          "peak",
          gpx::EFixType::Dgps,
          12,
          0.8,
          1.25,
          1.5,
          2.0,
          1023};
}

void FillLink(gpx::linkType& link, const LinkValues& values) {
  link.SetHref(values.href);
  if (!values.text.empty()) {
    link.AddText(values.text);
  }
  if (!values.type.empty()) {
    link.AddType(values.type);
  }
}

// Takes the link by value so that the result of GetLinkAt can be passed directly. Presence is
// compared before the value, and an absent member is not read.
void ExpectLink(gpx::linkType link, const LinkValues& values) {
  EXPECT_EQ(link.GetHref(), values.href);
  EXPECT_EQ(link.HasText(), !values.text.empty());
  if (link.HasText()) {
    EXPECT_EQ(link.GetText(), values.text);
  }
  EXPECT_EQ(link.HasType(), !values.type.empty());
  if (link.HasType()) {
    EXPECT_EQ(link.GetType(), values.type);
  }
}

// In schema order, as a builder would write it.
void FillPoint(gpx::wptType& point, const PointValues& v) {
  point.SetLat(v.lat);
  point.SetLon(v.lon);
  point.AddEle(v.ele);
  point.AddTime(v.time);
  point.AddMagvar(v.magvar);
  point.AddGeoidheight(v.geoidheight);
  point.AddName(v.name);
  point.AddCmt(v.cmt);
  point.AddDesc(v.desc);
  point.AddSrc(v.src);
  for (const LinkValues& values : v.links) {
    // A new link for each entry, so that the text or type of one cannot carry over to the next,
    // which may leave them out.
    gpx::linkType link;
    FillLink(link, values);
    point.AddLink(link);
  }
  point.AddSym(v.sym);
  point.AddType(v.type);
  point.AddFix(v.fix);
  point.AddSat(v.sat);
  point.AddHdop(v.hdop);
  point.AddVdop(v.vdop);
  point.AddPdop(v.pdop);
  point.AddAgeofdgpsdata(v.ageofdgpsdata);
  point.AddDgpsid(v.dgpsid);
}

// Numbers are compared without a tolerance: the text that was written must give back exactly the
// value that went in.
void ExpectPoint(gpx::wptType point, const PointValues& v) {
  EXPECT_EQ(point.GetLat(), v.lat);
  EXPECT_EQ(point.GetLon(), v.lon);
  EXPECT_EQ(point.GetEle(), v.ele);
  EXPECT_EQ(point.GetTime(), v.time);
  EXPECT_EQ(point.GetMagvar(), v.magvar);
  EXPECT_EQ(point.GetGeoidheight(), v.geoidheight);
  EXPECT_EQ(point.GetName(), v.name);
  EXPECT_EQ(point.GetCmt(), v.cmt);
  EXPECT_EQ(point.GetDesc(), v.desc);
  EXPECT_EQ(point.GetSrc(), v.src);
  // A wrong count ends this helper at once, which keeps the index in the loop below within the
  // expected links. It does not end the caller, which goes on with its next point.
  ASSERT_EQ(point.GetLinkCount(), static_cast<int>(v.links.size()));
  for (int i = 0; i < point.GetLinkCount(); ++i) {
    ExpectLink(point.GetLinkAt(i), v.links[i]);
  }
  EXPECT_EQ(point.GetSym(), v.sym);
  EXPECT_EQ(point.GetType(), v.type);
  EXPECT_EQ(point.GetFix(), v.fix);
  EXPECT_EQ(point.GetSat(), v.sat);
  EXPECT_EQ(point.GetHdop(), v.hdop);
  EXPECT_EQ(point.GetVdop(), v.vdop);
  EXPECT_EQ(point.GetPdop(), v.pdop);
  EXPECT_EQ(point.GetAgeofdgpsdata(), v.ageofdgpsdata);
  EXPECT_EQ(point.GetDgpsid(), v.dgpsid);
  // FillPoint adds no extensions, so none may appear on the way.
  EXPECT_FALSE(point.HasExtensions());
}

// Nested parts are filled before they are added to their parent. The values are repeated as
// literals in ExpectMetadata, so the two functions have to change together.
void FillMetadata(gpx::metadataType& metadata) {
  metadata.AddName("Round trip");
  metadata.AddDesc("Every member of the binding");
  gpx::personType author;
  author.AddName("A. Uthor");
  gpx::emailType email;
  email.SetId("a.uthor");
  email.SetDomain("example.org");
  author.AddEmail(email);
  gpx::linkType authorLink;
  FillLink(authorLink, {"https://example.org/~author", "home", ""});
  author.AddLink(authorLink);
  metadata.AddAuthor(author);
  gpx::copyrightType copyright;
  copyright.SetAuthor("A. Uthor");
  // The year carries a time zone, which must come back with it. ExpectMetadata compares the whole
  // value as well as the bare number 2024.
  copyright.AddYear(*CGYear::Parse("2024+01:00"));
  copyright.AddLicense("https://creativecommons.org/licenses/by/4.0/");
  metadata.AddCopyright(copyright);
  for (const char* href : {"https://example.org/1", "https://example.org/2"}) {
    gpx::linkType link;
    FillLink(link, {href, "", ""});
    metadata.AddLink(link);
  }
  // Has a fraction of a second and an offset from UTC, which are lost if the time is normalized or
  // rounded.
  metadata.AddTime(Time("2024-06-01T08:00:00.125+02:00"));
  metadata.AddKeywords("test, binding");
  gpx::boundsType bounds;
  // The bounds use the ends of the ranges. Both latitudes and the longitude -180 are allowed; 180
  // is not, so the largest longitude stops just short of it.
  bounds.SetMinlat(-90);
  bounds.SetMinlon(-180);
  bounds.SetMaxlat(90);
  bounds.SetMaxlon(179.9999999);
  metadata.AddBounds(bounds);
  gpx::extensionsType extensions;
  // A comment is no element, so the extensions are present but hold no foreign content that
  // validation would have to deal with.
  extensions.AddComment(std::string("no extensions here"));
  metadata.AddExtensions(extensions);
}

void ExpectMetadata(gpx::metadataType metadata) {
  EXPECT_EQ(metadata.GetName(), "Round trip");
  EXPECT_EQ(metadata.GetDesc(), "Every member of the binding");
  gpx::personType author = metadata.GetAuthor();
  EXPECT_EQ(author.GetName(), "A. Uthor");
  EXPECT_EQ(author.GetEmail().GetId(), "a.uthor");
  EXPECT_EQ(author.GetEmail().GetDomain(), "example.org");
  ExpectLink(author.GetLink(), {"https://example.org/~author", "home", ""});
  gpx::copyrightType copyright = metadata.GetCopyright();
  EXPECT_EQ(copyright.GetAuthor(), "A. Uthor");
  EXPECT_EQ(copyright.GetYear(), *CGYear::Parse("2024+01:00"));
  EXPECT_EQ(copyright.GetYear().Year(), 2024);
  EXPECT_EQ(copyright.GetLicense(), "https://creativecommons.org/licenses/by/4.0/");
  ASSERT_EQ(metadata.GetLinkCount(), 2);
  // The second link is the one compared, which shows that the order was kept as well as the count.
  EXPECT_EQ(metadata.GetLinkAt(1).GetHref(), "https://example.org/2");
  // Compares the text and not the moment: 06:00:00.125Z is the same time but would fail here.
  EXPECT_EQ(metadata.GetTime().Text(), "2024-06-01T08:00:00.125+02:00");
  EXPECT_EQ(metadata.GetKeywords(), "test, binding");
  gpx::boundsType bounds = metadata.GetBounds();
  EXPECT_EQ(bounds.GetMinlat(), -90);
  EXPECT_EQ(bounds.GetMinlon(), -180);
  EXPECT_EQ(bounds.GetMaxlat(), 90);
  EXPECT_EQ(bounds.GetMaxlon(), 179.9999999);
  EXPECT_TRUE(metadata.HasExtensions());
}

// A whole document: metadata, two waypoints, a route of two points and a
// track of two segments.
gpx::gpxType BuildDocument() {
  gpx::gpxType root;
  root.SetVersion("1.1");
  root.SetCreator("binding round trip test");
  gpx::metadataType metadata;
  FillMetadata(metadata);
  root.AddMetadata(metadata);
  for (int n : {0, 1}) {
    gpx::wptType waypoint;
    FillPoint(waypoint, SamplePoint(n));
    root.AddWpt(waypoint);
  }
  gpx::rteType route;
  route.AddName("route");
  route.AddCmt("route comment");
  route.AddDesc("route description");
  route.AddSrc("map");
  // The largest unsigned 64-bit number, 2^64 - 1. It would be changed by a detour through a signed
  // integer or a double.
  route.AddNumber(18446744073709551615u);
  route.AddType("road");
  for (int n : {10, 11}) {
    gpx::wptType point;
    FillPoint(point, SamplePoint(n));
    route.AddRtept(point);
  }
  root.AddRte(route);
  // The track is built the other way round from the route: AddNew places an empty element in the
  // tree and returns its wrapper, which is then filled in place. The document thus covers both
  // ways of building.
  gpx::trkType track = root.AddNewTrk();
  track.AddName("track");
  // Zero is a value like any other and has to be written, not taken for a missing number.
  track.AddNumber(0);
  for (int s = 0; s < 2; ++s) {
    gpx::trksegType segment = track.AddNewTrkseg();
    for (int n = 0; n < 3; ++n) {
      gpx::wptType point = segment.AddNewTrkpt();
      // Gives 100 to 102 in the first segment and 110 to 112 in the second, apart from the 0, 1,
      // 10 and 11 used above. ExpectDocument repeats this formula.
      FillPoint(point, SamplePoint(100 + s * 10 + n));
    }
  }
  return root;
}

// The counts are asserted before the items are read, so a missing element is reported as a wrong
// count and not as an exception from an index.
void ExpectDocument(gpx::gpxType root) {
  EXPECT_EQ(root.GetVersion(), "1.1");
  EXPECT_EQ(root.GetCreator(), "binding round trip test");
  ExpectMetadata(root.GetMetadata());
  ASSERT_EQ(root.GetWptCount(), 2);
  ExpectPoint(root.GetWptAt(0), SamplePoint(0));
  ExpectPoint(root.GetWptAt(1), SamplePoint(1));
  ASSERT_EQ(root.GetRteCount(), 1);
  gpx::rteType route = root.GetRte();
  EXPECT_EQ(route.GetName(), "route");
  EXPECT_EQ(route.GetCmt(), "route comment");
  EXPECT_EQ(route.GetDesc(), "route description");
  EXPECT_EQ(route.GetSrc(), "map");
  EXPECT_EQ(route.GetNumber(), 18446744073709551615u);
  EXPECT_EQ(route.GetType(), "road");
  ASSERT_EQ(route.GetRteptCount(), 2);
  ExpectPoint(route.GetRteptAt(1), SamplePoint(11));
  ASSERT_EQ(root.GetTrkCount(), 1);
  gpx::trkType track = root.GetTrk();
  EXPECT_EQ(track.GetNumber(), 0u);
  ASSERT_EQ(track.GetTrksegCount(), 2);
  for (int s = 0; s < 2; ++s) {
    gpx::trksegType segment = track.GetTrksegAt(s);
    ASSERT_EQ(segment.GetTrkptCount(), 3);
    for (int n = 0; n < 3; ++n) {
      ExpectPoint(segment.GetTrkptAt(n), SamplePoint(100 + s * 10 + n));
    }
  }
}

// Without saving or loading, a failure here lies in the accessors; if only the tests below fail,
// look at writing or parsing.
TEST(BindingRoundTrip, BuiltDocumentReadsBackBeforeSaving) { ExpectDocument(BuildDocument()); }

// A second CGpxDoc does the loading, so the values can come only from the text.
TEST(BindingRoundTrip, SavedTextLoadsBackWithEveryValueEqual) {
  gpx::CGpxDoc doc;
  gpx::gpxType built = BuildDocument();
  const std::string xml = doc.SaveToString(built);
  gpx::gpxType loaded = gpx::CGpxDoc().LoadGpxFromString(xml);
  ExpectDocument(loaded);
}

// One document object saves, loads and validates here. The values are compared first, so the file
// is known to hold each kind of member when the schema is applied to it.
TEST(BindingRoundTrip, SavedFileLoadsBackWithEveryValueEqualAndValidates) {
  gpxtest::ScratchDirectory directory("round-trip");
  const std::string path = directory.File("all-members.gpx");
  gpx::CGpxDoc doc;
  gpx::gpxType built = BuildDocument();
  doc.Save(path, built);
  gpx::gpxType loaded = doc.LoadGpx(path);
  ExpectDocument(loaded);
  EXPECT_NO_THROW(doc.Validate(loaded));
}

TEST(BindingRoundTrip, SavedDocumentDeclaresTheGpxNamespaceAsDefault) {
  gpx::CGpxDoc doc;
  gpx::gpxType built = BuildDocument();
  const std::string xml = doc.SaveToString(built);
  // The space after the name matters: it shows that the root is written without a prefix and is
  // followed by attributes.
  EXPECT_NE(xml.find("<gpx "), std::string::npos) << xml.substr(0, 300);
  // Declared once, on the root: nested elements built in the scratch document
  // must not each carry their own declaration.
  const std::string declaration = "xmlns=\"http://www.topografix.com/GPX/1/1\"";
  const std::size_t first = xml.find(declaration);
  EXPECT_NE(first, std::string::npos) << xml.substr(0, 300);
  // The search starts one character past the first match, so it finds only a further declaration.
  EXPECT_EQ(xml.find(declaration, first + 1), std::string::npos) << xml.substr(0, 600);
  EXPECT_NE(xml.find("xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 "
                     "http://www.topografix.com/GPX/1/1/gpx.xsd\""),
            std::string::npos)
      << xml.substr(0, 300);
  // No element whose name begins with tmp may reach the saved text.
  EXPECT_EQ(xml.find("<tmp"), std::string::npos);
}

}  // namespace
