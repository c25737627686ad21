// SPDX-License-Identifier: MIT
// The generated accessors: positional access, walks, changes by position,
// typed values and their errors.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "binding/gpx.h"

namespace {

// Drives the generated GPX accessors over small documents held in memory: reads by position and by
// cursor, edits, then values refused on reading and on writing. Each test parses or builds a tree
// of its own, so an edit in one cannot reach another. The error tests are tables whose rows pair a
// lambda that makes the failing call with the text its exception must carry. This opening tag
// makes the GPX 1.1 namespace the default, so unprefixed elements in a body belong to it.
const std::string kOpenGpx =
    R"(<gpx xmlns="http://www.topografix.com/GPX/1/1" version="1.1" creator="test">)";

// The body goes in as raw XML, so its own tags must balance. Loading must not refuse bad values:
// ReadErrors passes lat="abc" through here and expects the error only from the getter.
gpx::gpxType Load(const std::string& body) {
  return gpx::CGpxDoc().LoadGpxFromString(kOpenGpx + body + "</gpx>");
}

// The coordinates are fixed and within range, so only the name tells these waypoints apart. The
// result is in no document until it is passed to an add, insert or replace.
gpx::wptType Waypoint(const std::string& name) {
  gpx::wptType waypoint;
  waypoint.SetLat(1);
  waypoint.SetLon(2);
  waypoint.AddName(name);
  return waypoint;
}

// Goes through the positional accessors, so tests that compare this list also check the count and
// the indexing. Every waypoint must have a name, since reading an absent member raises.
std::vector<std::string> WaypointNames(gpx::gpxType& root) {
  const int count = root.GetWptCount();
  std::vector<std::string> names;
  names.reserve(count);
  for (int i = 0; i < count; ++i) {
    names.push_back(root.GetWptAt(i).GetName());
  }
  return names;
}

// GoogleTest constructs the fixture anew for each test, so each one starts again from a, b, c
// whatever the others removed. The foreign element shares the local name wpt and sits before c, so
// a lookup that ignored namespaces would shift c from index 2 to 3.
class Accessors : public ::testing::Test {
 protected:
  // Three GPX waypoints, with an element of another namespace between them.
  gpx::gpxType m_root = Load(R"(<wpt lat="1" lon="2"><name>a</name></wpt>
      <wpt lat="3" lon="4"><name>b</name></wpt>
      <other:wpt xmlns:other="urn:other" lat="5" lon="6"><other:name>x</other:name></other:wpt>
      <wpt lat="7" lon="8"><name>c</name></wpt>)");
};

// Matching by local name alone would count 4 waypoints, and index 2 would reach the foreign
// element with lat 5 instead of c with lat 7.
TEST_F(Accessors, CountAndIndexSeeOnlyTheMembersOwnElements) {
  EXPECT_EQ(m_root.GetWptCount(), 3);
  EXPECT_TRUE(m_root.HasWpt());
  EXPECT_FALSE(m_root.HasTrk());
  EXPECT_EQ(WaypointNames(m_root), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(m_root.GetWptAt(2).GetLat(), 7);
}

// A cursor turns false after the last element, which ends the loop. Asking for the first of an
// absent kind gives a false cursor too, where the positional getters raise.
TEST_F(Accessors, FirstNextWalkVisitsTheSameElementsInOrder) {
  std::vector<std::string> names;
  for (auto cursor = m_root.GetFirstWpt(); cursor; cursor = m_root.GetNextWpt(cursor)) {
    names.push_back(m_root.GetWptAtCursor(cursor).GetName());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_FALSE(m_root.GetFirstRte());
}

// What a position with nothing at it raises: the type, the member as the
// schema names it, how many there are and the 0-based position asked.
struct MissingCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  std::function<void(gpx::gpxType&)> access;
  // Compared as a whole, so a change of wording in the binding's message has to be made here as
  // well.
  std::string message;
};
// GoogleTest finds this overload by argument-dependent lookup and shows the row by its name
// instead of dumping its bytes.
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

// Accessors already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class MissingMembers : public Accessors, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingMembers, AreReportedInTheSchemasTerms) {
  try {
    GetParam().access(m_root);
    // FAIL records the failure and returns from the test, so a call that raises nothing never
    // passes by skipping the catch block.
    FAIL() << "no exception";
  } catch (const ostrel::CXmlException& error) {
    EXPECT_EQ(error.GetCode(), 0);
    EXPECT_EQ(error.GetMessage(), GetParam().message);
  }
}

// The message has three forms. With elements present it gives their count and the index:
// GetWptAt(3) on three waypoints, valid from 0 to 2, yields "has 3 <wpt>, index 3 asked". With
// none it says "has no", adding the index only if the call took one. The type named is that of the
// node asked, hence wptType for <ele>.
INSTANTIATE_TEST_SUITE_P(
    Table, MissingMembers,
    ::testing::Values(MissingCase{"PastTheLast", [](gpx::gpxType& r) { (void)r.GetWptAt(3); },
                                  "gpxType has 3 <wpt>, index 3 asked"},
                      MissingCase{"Negative", [](gpx::gpxType& r) { (void)r.GetWptAt(-1); },
                                  "gpxType has 3 <wpt>, index -1 asked"},
                      MissingCase{"Absent", [](gpx::gpxType& r) { (void)r.GetMetadata(); },
                                  "gpxType has no <metadata>"},
                      MissingCase{"AbsentAtAnIndex", [](gpx::gpxType& r) { (void)r.GetRteAt(2); },
                                  "gpxType has no <rte>, index 2 asked"},
                      MissingCase{"AbsentValue", [](gpx::gpxType& r) { (void)r.GetWptAt(0).GetEle(); },
                                  "wptType has no <ele>"},
                      MissingCase{"RemovedPastTheLast", [](gpx::gpxType& r) { r.RemoveWptAt(5); },
                                  "gpxType has 3 <wpt>, index 5 asked"},
                      MissingCase{"ReplacedPastTheLast",
                                  [](gpx::gpxType& r) {
                                    gpx::wptType waypoint = Waypoint("late");
                                    r.ReplaceWptAt(3, waypoint);
                                  },
                                  "gpxType has 3 <wpt>, index 3 asked"},
                      MissingCase{"InsertedPastTheLast",
                                  [](gpx::gpxType& r) {
                                    // Waypoint 0 holds no link, so position 1 is already past the
                                    // end, and the count of zero selects the "has no" form.
                                    gpx::linkType link;
                                    r.GetWptAt(0).InsertLinkAt(1, link);
                                  },
                                  "wptType has no <link>, index 1 asked"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each position refers to the list as the previous step left it: inserting at 1 puts the new
// waypoint before b, so b moves to 2 and is the one RemoveWptAt(2) takes out.
TEST_F(Accessors, InsertReplaceAndRemoveNodesByPosition) {
  gpx::wptType inserted = Waypoint("inserted");
  m_root.InsertWptAt(1, inserted);
  EXPECT_EQ(WaypointNames(m_root), (std::vector<std::string>{"a", "inserted", "b", "c"}));
  gpx::wptType replacement = Waypoint("replacement");
  m_root.ReplaceWptAt(0, replacement);
  EXPECT_EQ(WaypointNames(m_root), (std::vector<std::string>{"replacement", "inserted", "b", "c"}));
  m_root.RemoveWptAt(2);
  EXPECT_EQ(WaypointNames(m_root), (std::vector<std::string>{"replacement", "inserted", "c"}));
  // Without an index the first waypoint goes, and only that one.
  m_root.RemoveWpt();
  EXPECT_EQ(WaypointNames(m_root), (std::vector<std::string>{"inserted", "c"}));
  // The wrappers given to insert and replace now stand for the elements placed.
  inserted.AddCmt("seen through the tree");
  EXPECT_EQ(m_root.GetWptAt(0).GetCmt(), "seen through the tree");
}

TEST_F(Accessors, SimpleValuesAreSetReplacedAndRemoved) {
  gpx::wptType waypoint = m_root.GetWptAt(1);
  waypoint.SetName("renamed");
  EXPECT_TRUE(waypoint.HasName());
  EXPECT_EQ(waypoint.GetName(), "renamed");
  waypoint.SetName("replaced");
  // Read again from the root, to show that the wrapper edits the tree and not a copy of the
  // waypoint.
  EXPECT_EQ(m_root.GetWptAt(1).GetName(), "replaced");
  waypoint.RemoveName();
  EXPECT_FALSE(waypoint.HasName());
  // The fixture's waypoints have no desc, so here the setter has to add the element, where SetName
  // above replaced one.
  waypoint.SetDesc("added by set");
  EXPECT_EQ(waypoint.GetDesc(), "added by set");
}

// Removing lat leaves lon in place, and nothing objects that the schema requires both: the tree
// may be incomplete between edits.
TEST_F(Accessors, AttributesAreSetAndRemoved) {
  gpx::wptType waypoint = m_root.GetWptAt(0);
  waypoint.SetLat(-12.5);
  EXPECT_EQ(waypoint.GetLat(), -12.5);
  waypoint.RemoveLat();
  EXPECT_FALSE(waypoint.HasLat());
  EXPECT_TRUE(waypoint.HasLon());
}

TEST_F(Accessors, AddCopiesTheContentAndRebindsTheWrapperToTheNewElement) {
  gpx::wptType waypoint = Waypoint("added");
  m_root.AddWpt(waypoint);
  waypoint.AddCmt("after adding");
  // The added waypoint comes after c, at index 3 of 4. Its comment was set after AddWpt, so
  // finding it here proves that the wrapper moved to the new element.
  gpx::wptType last = m_root.GetWptAt(m_root.GetWptCount() - 1);
  EXPECT_EQ(last.GetName(), "added");
  EXPECT_EQ(last.GetCmt(), "after adding");
}

// The second wpt has no prefix and no default namespace is declared, so it belongs to no namespace
// and is not counted.
TEST(AccessorsOnPrefixes, ElementsAreFoundByNamespaceWhateverTheirPrefix) {
  gpx::gpxType root = gpx::CGpxDoc().LoadGpxFromString(
      R"(<g:gpx xmlns:g="http://www.topografix.com/GPX/1/1" version="1.1" creator="t">)"
      R"(<g:wpt lat="1" lon="2"><g:name>p</g:name></g:wpt><wpt lat="3" lon="4"/></g:gpx>)");
  ASSERT_EQ(root.GetWptCount(), 1);
  EXPECT_EQ(root.GetWpt().GetName(), "p");
}

// The root has the right local name but the namespace of GPX 1.0, so the namespace alone must
// cause the refusal.
TEST(GpxDocument, RejectsARootThatIsNotGpx) {
  try {
    gpx::CGpxDoc().LoadGpxFromString(R"(<gpx xmlns="http://www.topografix.com/GPX/1/0"/>)");
    FAIL() << "no exception";
  } catch (const ostrel::CXmlException& error) {
    EXPECT_NE(error.GetMessage().find("is not a document of <gpx> in http://www.topografix.com/GPX/1/1"),
              std::string::npos)
        << error.GetMessage();
  }
}

// --- values that do not fit their type ------------------------------------

struct ReadErrorCase {
  const char* name;
  const char* body;
  std::function<void(gpx::gpxType&)> read;
  // Attributes are written as @lat and elements as <ele>, the way the error itself names them.
  const char* member;
  const char* value;
  // The name of the element that holds the member, not of its class: a track point is reported as
  // trkpt though its class is wptType.
  const char* owner;
};
void PrintTo(const ReadErrorCase& c, std::ostream* os) { *os << c.name; }

class ReadErrors : public ::testing::TestWithParam<ReadErrorCase> {};

TEST_P(ReadErrors, NameTheMemberTheOwnerAndTheValue) {
  const ReadErrorCase& c = GetParam();
  // Stands outside the try block, so an exception while loading fails the test instead of counting
  // as the expected one.
  gpx::gpxType root = Load(c.body);
  try {
    c.read(root);
    FAIL() << "no exception";
  } catch (const ostrel::binding::CValueError& error) {
    EXPECT_EQ(error.GetMember(), c.member);
    EXPECT_EQ(error.GetValue(), c.value);
    EXPECT_EQ(error.GetCode(), 0);
    const std::string message = error.GetMessage();
    EXPECT_NE(message.find(std::string("'") + c.value + "'"), std::string::npos) << message;
    EXPECT_NE(message.find(std::string(c.member) + " in <" + c.owner + ">"), std::string::npos) << message;
    EXPECT_NE(message.find("expected "), std::string::npos) << message;
  }
}

// The wrapper returned still refers to the element in the root's tree, which is how the error can
// name the owner.
gpx::wptType FirstWaypoint(gpx::gpxType& root) { return root.GetWpt(); }

// Some rows fail on form and some on range. 1e1 would be ten, but an XML Schema decimal has no
// exponent; 95 is a proper decimal beyond the latitude limit. Longitude 180 and magvar 360 are
// upper ends that the ranges exclude.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadErrors,
    ::testing::Values(
        ReadErrorCase{"LatNotANumber", R"(<wpt lat="abc" lon="1"/>)",
                      [](gpx::gpxType& r) { FirstWaypoint(r).GetLat(); }, "@lat", "abc", "wpt"},
        ReadErrorCase{"LatOutOfRange", R"(<wpt lat="95" lon="1"/>)",
                      [](gpx::gpxType& r) { FirstWaypoint(r).GetLat(); }, "@lat", "95", "wpt"},
        ReadErrorCase{"LonAtTheExcludedEnd", R"(<wpt lat="1" lon="180"/>)",
                      [](gpx::gpxType& r) { FirstWaypoint(r).GetLon(); }, "@lon", "180", "wpt"},
        ReadErrorCase{"LatWithExponent", R"(<wpt lat="1e1" lon="1"/>)",
                      [](gpx::gpxType& r) { FirstWaypoint(r).GetLat(); }, "@lat", "1e1", "wpt"},
        ReadErrorCase{"EleNotANumber", R"(<wpt lat="1" lon="1"><ele>high</ele></wpt>)",
                      [](gpx::gpxType& r) { FirstWaypoint(r).GetEle(); }, "<ele>", "high", "wpt"},
        ReadErrorCase{"EleEmpty", R"(<wpt lat="1" lon="1"><ele></ele></wpt>)",
                      [](gpx::gpxType& r) { FirstWaypoint(r).GetEle(); }, "<ele>", "", "wpt"},
        ReadErrorCase{"TimeWithoutClock", R"(<wpt lat="1" lon="1"><time>2024-06-01</time></wpt>)",
                      [](gpx::gpxType& r) { FirstWaypoint(r).GetTime(); }, "<time>", "2024-06-01", "wpt"},
        ReadErrorCase{"SatNegative", R"(<wpt lat="1" lon="1"><sat>-3</sat></wpt>)",
                      [](gpx::gpxType& r) { FirstWaypoint(r).GetSat(); }, "<sat>", "-3", "wpt"},
        ReadErrorCase{"FixUnknown", R"(<wpt lat="1" lon="1"><fix>4d</fix></wpt>)",
                      [](gpx::gpxType& r) { FirstWaypoint(r).GetFix(); }, "<fix>", "4d", "wpt"},
        ReadErrorCase{"DgpsidTooLarge", R"(<wpt lat="1" lon="1"><dgpsid>2000</dgpsid></wpt>)",
                      [](gpx::gpxType& r) { FirstWaypoint(r).GetDgpsid(); }, "<dgpsid>", "2000", "wpt"},
        ReadErrorCase{"MagvarFullCircle", R"(<wpt lat="1" lon="1"><magvar>360</magvar></wpt>)",
                      [](gpx::gpxType& r) { FirstWaypoint(r).GetMagvar(); }, "<magvar>", "360", "wpt"},
        ReadErrorCase{"TrackPointInSegment", R"(<trk><trkseg><trkpt lat="1" lon="west"/></trkseg></trk>)",
                      [](gpx::gpxType& r) { r.GetTrk().GetTrkseg().GetTrkpt().GetLon(); }, "@lon", "west",
                      "trkpt"},
        ReadErrorCase{
            "CopyrightYear", R"(<metadata><copyright author="a"><year>24</year></copyright></metadata>)",
            [](gpx::gpxType& r) { r.GetMetadata().GetCopyright().GetYear(); }, "<year>", "24", "copyright"},
        ReadErrorCase{"RouteNumber", R"(<rte><number>one</number></rte>)",
                      [](gpx::gpxType& r) { r.GetRte().GetNumber(); }, "<number>", "one", "rte"},
        ReadErrorCase{
            "BoundsLatitude", R"(<metadata><bounds minlat="x" minlon="0" maxlat="0" maxlon="0"/></metadata>)",
            [](gpx::gpxType& r) { r.GetMetadata().GetBounds().GetMinlat(); }, "@minlat", "x", "bounds"}),
    [](const ::testing::TestParamInfo<ReadErrorCase>& info) { return std::string(info.param.name); });

struct WriteErrorCase {
  const char* name;
  std::function<void(gpx::wptType&)> write;
  // Tells whether the member is present afterwards; it must ask about the same member that write
  // tries to set.
  std::function<bool(gpx::wptType&)> written;
  const char* member;
};
void PrintTo(const WriteErrorCase& c, std::ostream* os) { *os << c.name; }

class WriteErrors : public ::testing::TestWithParam<WriteErrorCase> {};

// The waypoint starts empty, so a member found afterwards could only come from the refused call.
// The message names the class wptType here, where read errors name the element.
TEST_P(WriteErrors, RaiseBeforeAnythingIsWritten) {
  const WriteErrorCase& c = GetParam();
  gpx::wptType waypoint;
  try {
    c.write(waypoint);
    FAIL() << "no exception";
  } catch (const ostrel::COstrelException& error) {
    const std::string message = error.GetMessage();
    EXPECT_NE(message.find(std::string(c.member) + " in wptType"), std::string::npos) << message;
  }
  EXPECT_FALSE(c.written(waypoint));
}

// Covers both setters and adders, with values at or just past a limit: 180 is itself excluded, and
// 1024 is one more than the largest dgpsid. The cast makes an enum value that has no text in the
// schema.
INSTANTIATE_TEST_SUITE_P(
    Table, WriteErrors,
    ::testing::Values(WriteErrorCase{"LatAboveNinety", [](gpx::wptType& w) { w.SetLat(90.5); },
                                     [](gpx::wptType& w) { return w.HasLat(); }, "@lat"},
                      WriteErrorCase{"LonAtOneEighty", [](gpx::wptType& w) { w.SetLon(180); },
                                     [](gpx::wptType& w) { return w.HasLon(); }, "@lon"},
                      WriteErrorCase{"MagvarNegative", [](gpx::wptType& w) { w.AddMagvar(-1); },
                                     [](gpx::wptType& w) { return w.HasMagvar(); }, "<magvar>"},
                      WriteErrorCase{"DgpsidTooLarge", [](gpx::wptType& w) { w.AddDgpsid(1024); },
                                     [](gpx::wptType& w) { return w.HasDgpsid(); }, "<dgpsid>"},
                      WriteErrorCase{"FixOutOfEnum",
                                     [](gpx::wptType& w) { w.AddFix(static_cast<gpx::EFixType>(9)); },
                                     [](gpx::wptType& w) { return w.HasFix(); }, "<fix>"}),
    [](const ::testing::TestParamInfo<WriteErrorCase>& info) { return std::string(info.param.name); });

// Decimals are exact: a NaN or an infinity is no decimal, and cannot even be
// handed to a setter.
TEST(WriteErrors, NonFiniteNumbersAreNoDecimals) {
  gpx::wptType waypoint;
  // The exception comes from turning the double into a decimal argument, before the adder runs, so
  // it is a standard one and not the binding's own.
  EXPECT_THROW(waypoint.AddEle(std::nan("")), std::invalid_argument);
  EXPECT_THROW(waypoint.SetEle(HUGE_VAL), std::invalid_argument);
  EXPECT_FALSE(waypoint.HasEle());
}

}  // namespace
