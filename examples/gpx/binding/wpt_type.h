// wptType: the complex type "wptType" of gpx.xsd.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "binding/extensions_type.h"
#include "binding/gpx_schema.h"
#include "binding/link_type.h"

namespace gpx {

// A waypoint, point of interest, or named feature on a map.
class wptType : public binding::CTypedNode {
 public:
  using LatMember = GpxAttribute<"lat", Latitude>;
  using LonMember = GpxAttribute<"lon", Longitude>;
  using EleMember = GpxElement<"ele", binding::xs::Decimal>;
  using TimeMember = GpxElement<"time", binding::xs::DateTime>;
  using MagvarMember = GpxElement<"magvar", Degrees>;
  using GeoidheightMember = GpxElement<"geoidheight", binding::xs::Decimal>;
  using NameMember = GpxElement<"name", binding::xs::String>;
  using CmtMember = GpxElement<"cmt", binding::xs::String>;
  using DescMember = GpxElement<"desc", binding::xs::String>;
  using SrcMember = GpxElement<"src", binding::xs::String>;
  using LinkMember = GpxElement<"link", linkType>;
  using SymMember = GpxElement<"sym", binding::xs::String>;
  using TypeMember = GpxElement<"type", binding::xs::String>;
  using FixMember = GpxElement<"fix", Fix>;
  using SatMember = GpxElement<"sat", binding::xs::NonNegativeInteger>;
  using HdopMember = GpxElement<"hdop", binding::xs::Decimal>;
  using VdopMember = GpxElement<"vdop", binding::xs::Decimal>;
  using PdopMember = GpxElement<"pdop", binding::xs::Decimal>;
  using AgeofdgpsdataMember = GpxElement<"ageofdgpsdata", binding::xs::Decimal>;
  using DgpsidMember = GpxElement<"dgpsid", DgpsStation>;
  using ExtensionsMember = GpxElement<"extensions", extensionsType>;

  // A new wptType in the scratch document, to be filled and added to a parent.
  wptType() = default;
  // The wptType that `node`, found under `parent`, stands for.
  wptType(ostrel::CNode& parent, xmldom::IXMLDOMNodePtr node) : CTypedNode(parent, std::move(node)) {}

  // Names the schema type of this node. It has nothing to do with the <type> child element, whose
  // text GetType returns.
  std::string_view TypeName() const override { return "wptType"; }

  // @lat: latitudeType, required
  bool HasLat() { return Has<LatMember>(); }
  // The index is fixed at 0 because an XML element cannot have two attributes called lat. That is
  // also why no count or cursor methods exist for the coordinates.
  double GetLat() { return GetAt<LatMember>(0); }
  void SetLat(double value) { Set<LatMember>(value); }
  // Leaves the waypoint without a required attribute, so it is not valid GPX until SetLat is
  // called again. The same holds for RemoveLon.
  void RemoveLat() { RemoveAt<LatMember>(0); }

  // @lon: longitudeType, required
  bool HasLon() { return Has<LonMember>(); }
  double GetLon() { return GetAt<LonMember>(0); }
  // Both coordinates are doubles, so swapped calls compile. For a point at latitude 47.6 and
  // longitude -122.3, the calls are SetLat(47.6) and SetLon(-122.3); swapped, -122.3 would fall
  // outside the -90 to 90 that a latitude can have. In GPX a longitude runs from -180 up to but
  // not including 180, so the 180 degree meridian is written as -180.
  void SetLon(double value) { Set<LonMember>(value); }
  void RemoveLon() { RemoveAt<LonMember>(0); }

  // <ele>: xsd:decimal, 0..1
  int GetEleCount() { return Count<EleMember>(); }
  bool HasEle() { return Has<EleMember>(); }
  // The double has no spare value that means "no elevation": 0.0 is a valid height and negative
  // heights occur too. Use HasEle to tell a missing element from a height of zero.
  double GetEle() { return GetAt<EleMember>(0); }
  // Indexes count <ele> elements from 0, so when GetEleCount returns 2 the positions are 0 and 1.
  // GetEle is the same call with the index fixed at 0.
  double GetEleAt(int index) { return GetAt<EleMember>(index); }
  binding::CCursor GetFirstEle() { return First<EleMember>(); }
  // Returns the following position and leaves the given cursor as it was. Walk the elements by
  // starting at GetFirstEle, reading with GetEleAtCursor and assigning this result back to the
  // loop's cursor.
  binding::CCursor GetNextEle(const binding::CCursor& cursor) { return Next<EleMember>(cursor); }
  double GetEleAtCursor(const binding::CCursor& cursor) { return AtCursor<EleMember>(cursor); }
  void AddEle(double value) { Add<EleMember>(value); }
  // The index comes before the value, and an int converts silently to double, and a double to int.
  // InsertEleAt(0, 12) means height 12 at position 0, while the reversed call InsertEleAt(12, 0)
  // also compiles and means height 0 at position 12.
  void InsertEleAt(int index, double value) { InsertAt<EleMember>(index, value); }
  void ReplaceEleAt(int index, double value) { ReplaceAt<EleMember>(index, value); }
  void RemoveEleAt(int index) { RemoveAt<EleMember>(index); }
  void RemoveEle() { RemoveAt<EleMember>(0); }
  void SetEle(double value) { Set<EleMember>(value); }

  // <time>: xsd:dateTime, 0..1
  int GetTimeCount() { return Count<TimeMember>(); }
  bool HasTime() { return Has<TimeMember>(); }
  // Gives the first <time> as a CDateTime. A waypoint may have no time at all, so ask HasTime
  // before relying on the result.
  binding::CDateTime GetTime() { return GetAt<TimeMember>(0); }
  binding::CDateTime GetTimeAt(int index) { return GetAt<TimeMember>(index); }
  binding::CCursor GetFirstTime() { return First<TimeMember>(); }
  // Every element of this class uses the same CCursor type, so the compiler does not notice if a
  // cursor from GetFirstEle ends up here. Only pass cursors that came from GetFirstTime or
  // GetNextTime.
  binding::CCursor GetNextTime(const binding::CCursor& cursor) { return Next<TimeMember>(cursor); }
  binding::CDateTime GetTimeAtCursor(const binding::CCursor& cursor) { return AtCursor<TimeMember>(cursor); }
  // The value is taken by const reference, so a CDateTime built in the call itself is accepted,
  // unlike the node parameters of AddLink and AddExtensions, which need a named object.
  void AddTime(const binding::CDateTime& value) { Add<TimeMember>(value); }
  void InsertTimeAt(int index, const binding::CDateTime& value) { InsertAt<TimeMember>(index, value); }
  // Needs the position of the element to replace, whereas SetTime takes just the value. For the
  // usual single <time>, that position is 0.
  void ReplaceTimeAt(int index, const binding::CDateTime& value) { ReplaceAt<TimeMember>(index, value); }
  void RemoveTimeAt(int index) { RemoveAt<TimeMember>(index); }
  void RemoveTime() { RemoveAt<TimeMember>(0); }
  void SetTime(const binding::CDateTime& value) { Set<TimeMember>(value); }

  // <magvar>: degreesType, 0..1
  int GetMagvarCount() { return Count<MagvarMember>(); }
  bool HasMagvar() { return Has<MagvarMember>(); }
  // The GPX degrees type runs from 0 up to but not including 360, so a variation of -10 degrees is
  // expressed as 350. Code that needs a signed angle has to convert: 350 - 360 = -10.
  double GetMagvar() { return GetAt<MagvarMember>(0); }
  double GetMagvarAt(int index) { return GetAt<MagvarMember>(index); }
  binding::CCursor GetFirstMagvar() { return First<MagvarMember>(); }
  binding::CCursor GetNextMagvar(const binding::CCursor& cursor) { return Next<MagvarMember>(cursor); }
  double GetMagvarAtCursor(const binding::CCursor& cursor) { return AtCursor<MagvarMember>(cursor); }
  // The parameter is an ordinary double and this method does no wrapping of its own, so bring an
  // angle such as -10 or 370 into range first, giving 350 or 10.
  void AddMagvar(double value) { Add<MagvarMember>(value); }
  void InsertMagvarAt(int index, double value) { InsertAt<MagvarMember>(index, value); }
  void ReplaceMagvarAt(int index, double value) { ReplaceAt<MagvarMember>(index, value); }
  void RemoveMagvarAt(int index) { RemoveAt<MagvarMember>(index); }
  // Removing the element differs from setting it to 0: afterwards the waypoint states no
  // variation, while SetMagvar(0) states that the variation is zero.
  void RemoveMagvar() { RemoveAt<MagvarMember>(0); }
  void SetMagvar(double value) { Set<MagvarMember>(value); }

  // <geoidheight>: xsd:decimal, 0..1
  int GetGeoidheightCount() { return Count<GeoidheightMember>(); }
  bool HasGeoidheight() { return Has<GeoidheightMember>(); }
  // Height of the geoid relative to the ellipsoid at this point, which may be negative. It is kept
  // apart from the elevation: with GetEle at 100 and this at -30, the height above the ellipsoid
  // is 100 + (-30) = 70. Neither getter does that sum.
  double GetGeoidheight() { return GetAt<GeoidheightMember>(0); }
  double GetGeoidheightAt(int index) { return GetAt<GeoidheightMember>(index); }
  binding::CCursor GetFirstGeoidheight() { return First<GeoidheightMember>(); }
  // Advances among <geoidheight> elements only, because the member type given to Next selects
  // them; the cursor's own C++ type says nothing about that.
  binding::CCursor GetNextGeoidheight(const binding::CCursor& cursor) {
    return Next<GeoidheightMember>(cursor);
  }
  double GetGeoidheightAtCursor(const binding::CCursor& cursor) {
    return AtCursor<GeoidheightMember>(cursor);
  }
  void AddGeoidheight(double value) { Add<GeoidheightMember>(value); }
  void InsertGeoidheightAt(int index, double value) { InsertAt<GeoidheightMember>(index, value); }
  void ReplaceGeoidheightAt(int index, double value) { ReplaceAt<GeoidheightMember>(index, value); }
  void RemoveGeoidheightAt(int index) { RemoveAt<GeoidheightMember>(index); }
  void RemoveGeoidheight() { RemoveAt<GeoidheightMember>(0); }
  // Changes this element alone. An elevation stored in <ele> is not adjusted to match, so a caller
  // that changes its height reference has to update both.
  void SetGeoidheight(double value) { Set<GeoidheightMember>(value); }

  // <name>: xsd:string, 0..1
  int GetNameCount() { return Count<NameMember>(); }
  bool HasName() { return Has<NameMember>(); }
  // Text of the <name> child element, not the tag name of the node. The string is a separate
  // object, so editing it changes nothing in the document until it is passed to SetName.
  std::string GetName() { return GetAt<NameMember>(0); }
  std::string GetNameAt(int index) { return GetAt<NameMember>(index); }
  binding::CCursor GetFirstName() { return First<NameMember>(); }
  binding::CCursor GetNextName(const binding::CCursor& cursor) { return Next<NameMember>(cursor); }
  std::string GetNameAtCursor(const binding::CCursor& cursor) { return AtCursor<NameMember>(cursor); }
  // A string literal works here as well, since it converts to a temporary std::string that the
  // const reference can bind to.
  void AddName(const std::string& value) { Add<NameMember>(value); }
  void InsertNameAt(int index, const std::string& value) { InsertAt<NameMember>(index, value); }
  // Positions count <name> elements of this waypoint and not its children in general, so the index
  // is 0 for a single name even when <ele> and <time> are present too.
  void ReplaceNameAt(int index, const std::string& value) { ReplaceAt<NameMember>(index, value); }
  void RemoveNameAt(int index) { RemoveAt<NameMember>(index); }
  void RemoveName() { RemoveAt<NameMember>(0); }
  void SetName(const std::string& value) { Set<NameMember>(value); }

  // <cmt>: xsd:string, 0..1
  int GetCmtCount() { return Count<CmtMember>(); }
  bool HasCmt() { return Has<CmtMember>(); }
  // Has the same value type as GetDesc, GetName and GetSrc, so picking the wrong one of them
  // compiles without complaint. The member type in the angle brackets is what decides which
  // element is read.
  std::string GetCmt() { return GetAt<CmtMember>(0); }
  std::string GetCmtAt(int index) { return GetAt<CmtMember>(index); }
  binding::CCursor GetFirstCmt() { return First<CmtMember>(); }
  binding::CCursor GetNextCmt(const binding::CCursor& cursor) { return Next<CmtMember>(cursor); }
  std::string GetCmtAtCursor(const binding::CCursor& cursor) { return AtCursor<CmtMember>(cursor); }
  void AddCmt(const std::string& value) { Add<CmtMember>(value); }
  void InsertCmtAt(int index, const std::string& value) { InsertAt<CmtMember>(index, value); }
  void ReplaceCmtAt(int index, const std::string& value) { ReplaceAt<CmtMember>(index, value); }
  void RemoveCmtAt(int index) { RemoveAt<CmtMember>(index); }
  // Uses the same index 0 as GetCmt, so it addresses the comment that getter would return.
  void RemoveCmt() { RemoveAt<CmtMember>(0); }
  void SetCmt(const std::string& value) { Set<CmtMember>(value); }

  // <desc>: xsd:string, 0..1
  int GetDescCount() { return Count<DescMember>(); }
  bool HasDesc() { return Has<DescMember>(); }
  // Kept as an element of its own beside <cmt>; reading one never falls back to the other here. A
  // caller that wants such a fallback must test HasDesc and HasCmt itself.
  std::string GetDesc() { return GetAt<DescMember>(0); }
  std::string GetDescAt(int index) { return GetAt<DescMember>(index); }
  binding::CCursor GetFirstDesc() { return First<DescMember>(); }
  // As with the other cursor methods, the result must be stored, because the const parameter
  // cannot be advanced in place.
  binding::CCursor GetNextDesc(const binding::CCursor& cursor) { return Next<DescMember>(cursor); }
  std::string GetDescAtCursor(const binding::CCursor& cursor) { return AtCursor<DescMember>(cursor); }
  void AddDesc(const std::string& value) { Add<DescMember>(value); }
  void InsertDescAt(int index, const std::string& value) { InsertAt<DescMember>(index, value); }
  void ReplaceDescAt(int index, const std::string& value) { ReplaceAt<DescMember>(index, value); }
  void RemoveDescAt(int index) { RemoveAt<DescMember>(index); }
  void RemoveDesc() { RemoveAt<DescMember>(0); }
  // Takes no index, so use it where a waypoint has one description at most; ReplaceDescAt is the
  // form for a chosen position.
  void SetDesc(const std::string& value) { Set<DescMember>(value); }

  // <src>: xsd:string, 0..1
  int GetSrcCount() { return Count<SrcMember>(); }
  bool HasSrc() { return Has<SrcMember>(); }
  // The source is free text to this class: it is returned as a string, with no list of permitted
  // values as there is for <fix>.
  std::string GetSrc() { return GetAt<SrcMember>(0); }
  std::string GetSrcAt(int index) { return GetAt<SrcMember>(index); }
  binding::CCursor GetFirstSrc() { return First<SrcMember>(); }
  binding::CCursor GetNextSrc(const binding::CCursor& cursor) { return Next<SrcMember>(cursor); }
  std::string GetSrcAtCursor(const binding::CCursor& cursor) { return AtCursor<SrcMember>(cursor); }
  void AddSrc(const std::string& value) { Add<SrcMember>(value); }
  void InsertSrcAt(int index, const std::string& value) { InsertAt<SrcMember>(index, value); }
  void ReplaceSrcAt(int index, const std::string& value) { ReplaceAt<SrcMember>(index, value); }
  void RemoveSrcAt(int index) { RemoveAt<SrcMember>(index); }
  // Addresses the first <src> only. With GetSrcCount at 2, one call accounts for one of the two.
  void RemoveSrc() { RemoveAt<SrcMember>(0); }
  void SetSrc(const std::string& value) { Set<SrcMember>(value); }

  // <link>: linkType, 0..*
  int GetLinkCount() { return Count<LinkMember>(); }
  bool HasLink() { return Has<LinkMember>(); }
  // Returns the first link only. This is the one child of a waypoint that the schema lets repeat
  // without limit, so code that must see all links has to loop over GetLinkCount or use the cursor
  // methods.
  linkType GetLink() { return GetAt<LinkMember>(0); }
  // With GetLinkCount at 3 the valid positions are 0, 1 and 2. The result is a linkType node
  // object, through which the parts of the link are reached.
  linkType GetLinkAt(int index) { return GetAt<LinkMember>(index); }
  binding::CCursor GetFirstLink() { return First<LinkMember>(); }
  // Typical walk: take GetFirstLink, read the node with GetLinkAtCursor, then replace the cursor
  // with this result. This avoids naming a position for each link.
  binding::CCursor GetNextLink(const binding::CCursor& cursor) { return Next<LinkMember>(cursor); }
  linkType GetLinkAtCursor(const binding::CCursor& cursor) { return AtCursor<LinkMember>(cursor); }
  // The non-const reference rules out a temporary, so build a named linkType, fill it and pass it.
  // Existing links are no obstacle, as the schema sets no upper limit.
  void AddLink(linkType& link) { Add<LinkMember>(link); }
  // Needs no linkType prepared by the caller; the object to fill is returned instead. Keep it,
  // since with several links GetLink would return the first one and not necessarily this one.
  linkType AddNewLink() { return AddNew<LinkMember>(); }
  void InsertLinkAt(int index, linkType& link) { InsertAt<LinkMember>(index, link); }
  void ReplaceLinkAt(int index, linkType& link) { ReplaceAt<LinkMember>(index, link); }
  // When removing several links by position, go from the highest down. Taking 2, then 1, then 0
  // works however the remaining links are numbered, while going upward depends on positions that
  // may have shifted.
  void RemoveLinkAt(int index) { RemoveAt<LinkMember>(index); }
  void RemoveLink() { RemoveAt<LinkMember>(0); }
  // Has no index parameter. Where a waypoint has several links and a certain one is meant,
  // ReplaceLinkAt states which.
  void SetLink(linkType& link) { Set<LinkMember>(link); }

  // <sym>: xsd:string, 0..1
  int GetSymCount() { return Count<SymMember>(); }
  bool HasSym() { return Has<SymMember>(); }
  // The symbol is passed on as text, and no mapping to an icon takes place here; a program that
  // draws waypoints has to do that lookup itself.
  std::string GetSym() { return GetAt<SymMember>(0); }
  std::string GetSymAt(int index) { return GetAt<SymMember>(index); }
  binding::CCursor GetFirstSym() { return First<SymMember>(); }
  binding::CCursor GetNextSym(const binding::CCursor& cursor) { return Next<SymMember>(cursor); }
  std::string GetSymAtCursor(const binding::CCursor& cursor) { return AtCursor<SymMember>(cursor); }
  void AddSym(const std::string& value) { Add<SymMember>(value); }
  // The position refers to <sym> elements alone, with 0 as the front. The schema allows one at
  // most, so check HasSym before inserting.
  void InsertSymAt(int index, const std::string& value) { InsertAt<SymMember>(index, value); }
  void ReplaceSymAt(int index, const std::string& value) { ReplaceAt<SymMember>(index, value); }
  void RemoveSymAt(int index) { RemoveAt<SymMember>(index); }
  void RemoveSym() { RemoveAt<SymMember>(0); }
  void SetSym(const std::string& value) { Set<SymMember>(value); }

  // <type>: xsd:string, 0..1
  int GetTypeCount() { return Count<TypeMember>(); }
  bool HasType() { return Has<TypeMember>(); }
  // Reads the text of the <type> element, the waypoint's classification. TypeName, in contrast,
  // gives the same "wptType" for every object of this class.
  std::string GetType() { return GetAt<TypeMember>(0); }
  std::string GetTypeAt(int index) { return GetAt<TypeMember>(index); }
  binding::CCursor GetFirstType() { return First<TypeMember>(); }
  binding::CCursor GetNextType(const binding::CCursor& cursor) { return Next<TypeMember>(cursor); }
  std::string GetTypeAtCursor(const binding::CCursor& cursor) { return AtCursor<TypeMember>(cursor); }
  void AddType(const std::string& value) { Add<TypeMember>(value); }
  void InsertTypeAt(int index, const std::string& value) { InsertAt<TypeMember>(index, value); }
  void ReplaceTypeAt(int index, const std::string& value) { ReplaceAt<TypeMember>(index, value); }
  void RemoveTypeAt(int index) { RemoveAt<TypeMember>(index); }
  // Removes element content, not type information: TypeName still returns "wptType" afterwards.
  void RemoveType() { RemoveAt<TypeMember>(0); }
  void SetType(const std::string& value) { Set<TypeMember>(value); }

  // <fix>: fixType, 0..1
  int GetFixCount() { return Count<FixMember>(); }
  bool HasFix() { return Has<FixMember>(); }
  // The text of the element is delivered as an EFix, so callers compare enumerators instead of
  // strings. GPX has an explicit value for "no fix", which is different from a missing element;
  // HasFix tells whether anything was stated at all.
  EFix GetFix() { return GetAt<FixMember>(0); }
  EFix GetFixAt(int index) { return GetAt<FixMember>(index); }
  binding::CCursor GetFirstFix() { return First<FixMember>(); }
  binding::CCursor GetNextFix(const binding::CCursor& cursor) { return Next<FixMember>(cursor); }
  EFix GetFixAtCursor(const binding::CCursor& cursor) { return AtCursor<FixMember>(cursor); }
  void AddFix(EFix value) { Add<FixMember>(value); }
  void InsertFixAt(int index, EFix value) { InsertAt<FixMember>(index, value); }
  void ReplaceFixAt(int index, EFix value) { ReplaceAt<FixMember>(index, value); }
  void RemoveFixAt(int index) { RemoveAt<FixMember>(index); }
  void RemoveFix() { RemoveAt<FixMember>(0); }
  // To state that the receiver had no fix, set the value for that. To leave the question open,
  // call RemoveFix instead.
  void SetFix(EFix value) { Set<FixMember>(value); }

  // <sat>: xsd:nonNegativeInteger, 0..1
  int GetSatCount() { return Count<SatMember>(); }
  bool HasSat() { return Has<SatMember>(); }
  // The count is unsigned, matching a schema type that has no negative values. Take care with
  // differences: 3 - 5 in std::uint64_t does not give -2 but wraps to 18446744073709551614.
  std::uint64_t GetSat() { return GetAt<SatMember>(0); }
  std::uint64_t GetSatAt(int index) { return GetAt<SatMember>(index); }
  binding::CCursor GetFirstSat() { return First<SatMember>(); }
  binding::CCursor GetNextSat(const binding::CCursor& cursor) { return Next<SatMember>(cursor); }
  std::uint64_t GetSatAtCursor(const binding::CCursor& cursor) { return AtCursor<SatMember>(cursor); }
  // A negative int converts before the call is made, so AddSat(-1) arrives as 18446744073709551615
  // and can no longer be recognised as negative. Test signed counts before passing them.
  void AddSat(std::uint64_t value) { Add<SatMember>(value); }
  void InsertSatAt(int index, std::uint64_t value) { InsertAt<SatMember>(index, value); }
  void ReplaceSatAt(int index, std::uint64_t value) { ReplaceAt<SatMember>(index, value); }
  void RemoveSatAt(int index) { RemoveAt<SatMember>(index); }
  // Afterwards the number of satellites is unstated, which is not the same as SetSat(0).
  void RemoveSat() { RemoveAt<SatMember>(0); }
  void SetSat(std::uint64_t value) { Set<SatMember>(value); }

  // <hdop>: xsd:decimal, 0..1
  int GetHdopCount() { return Count<HdopMember>(); }
  bool HasHdop() { return Has<HdopMember>(); }
  // Horizontal dilution of precision, a factor without a unit and not an error in metres. Smaller
  // values mean better satellite geometry.
  double GetHdop() { return GetAt<HdopMember>(0); }
  double GetHdopAt(int index) { return GetAt<HdopMember>(index); }
  binding::CCursor GetFirstHdop() { return First<HdopMember>(); }
  binding::CCursor GetNextHdop(const binding::CCursor& cursor) { return Next<HdopMember>(cursor); }
  double GetHdopAtCursor(const binding::CCursor& cursor) { return AtCursor<HdopMember>(cursor); }
  // The schema type is decimal, which has no notation for infinity or NaN although a double can
  // hold both. Pass finite values only.
  void AddHdop(double value) { Add<HdopMember>(value); }
  void InsertHdopAt(int index, double value) { InsertAt<HdopMember>(index, value); }
  void ReplaceHdopAt(int index, double value) { ReplaceAt<HdopMember>(index, value); }
  void RemoveHdopAt(int index) { RemoveAt<HdopMember>(index); }
  void RemoveHdop() { RemoveAt<HdopMember>(0); }
  void SetHdop(double value) { Set<HdopMember>(value); }

  // <vdop>: xsd:decimal, 0..1
  int GetVdopCount() { return Count<VdopMember>(); }
  bool HasVdop() { return Has<VdopMember>(); }
  // Vertical counterpart of GetHdop. Each of the two is stored in an element of its own, so either
  // may be present without the other; test HasVdop separately.
  double GetVdop() { return GetAt<VdopMember>(0); }
  double GetVdopAt(int index) { return GetAt<VdopMember>(index); }
  binding::CCursor GetFirstVdop() { return First<VdopMember>(); }
  binding::CCursor GetNextVdop(const binding::CCursor& cursor) { return Next<VdopMember>(cursor); }
  double GetVdopAtCursor(const binding::CCursor& cursor) { return AtCursor<VdopMember>(cursor); }
  void AddVdop(double value) { Add<VdopMember>(value); }
  void InsertVdopAt(int index, double value) { InsertAt<VdopMember>(index, value); }
  void ReplaceVdopAt(int index, double value) { ReplaceAt<VdopMember>(index, value); }
  void RemoveVdopAt(int index) { RemoveAt<VdopMember>(index); }
  void RemoveVdop() { RemoveAt<VdopMember>(0); }
  // Does not touch <pdop>, which depends on this figure, so a caller that changes one may need to
  // set the other as well.
  void SetVdop(double value) { Set<VdopMember>(value); }

  // <pdop>: xsd:decimal, 0..1
  int GetPdopCount() { return Count<PdopMember>(); }
  bool HasPdop() { return Has<PdopMember>(); }
  // Reads the stored figure and does not derive it. By definition its square is the sum of the
  // squares of the horizontal and vertical values, so an hdop of 3 and a vdop of 4 go with a pdop
  // of 5, since 9 + 16 = 25.
  double GetPdop() { return GetAt<PdopMember>(0); }
  double GetPdopAt(int index) { return GetAt<PdopMember>(index); }
  binding::CCursor GetFirstPdop() { return First<PdopMember>(); }
  binding::CCursor GetNextPdop(const binding::CCursor& cursor) { return Next<PdopMember>(cursor); }
  double GetPdopAtCursor(const binding::CCursor& cursor) { return AtCursor<PdopMember>(cursor); }
  void AddPdop(double value) { Add<PdopMember>(value); }
  void InsertPdopAt(int index, double value) { InsertAt<PdopMember>(index, value); }
  void ReplacePdopAt(int index, double value) { ReplaceAt<PdopMember>(index, value); }
  void RemovePdopAt(int index) { RemoveAt<PdopMember>(index); }
  void RemovePdop() { RemoveAt<PdopMember>(0); }
  // No comparison with <hdop> and <vdop> is made here; keeping the three figures consistent is up
  // to the caller.
  void SetPdop(double value) { Set<PdopMember>(value); }

  // <ageofdgpsdata>: xsd:decimal, 0..1
  int GetAgeofdgpsdataCount() { return Count<AgeofdgpsdataMember>(); }
  bool HasAgeofdgpsdata() { return Has<AgeofdgpsdataMember>(); }
  // Seconds since the last differential correction, as a double, so fractions such as 2.5 can be
  // expressed. An age of 0 is a real value, and HasAgeofdgpsdata separates it from no statement.
  double GetAgeofdgpsdata() { return GetAt<AgeofdgpsdataMember>(0); }
  double GetAgeofdgpsdataAt(int index) { return GetAt<AgeofdgpsdataMember>(index); }
  binding::CCursor GetFirstAgeofdgpsdata() { return First<AgeofdgpsdataMember>(); }
  // Same contract as the shorter cursor methods, just wrapped for length: the parameter stays
  // unchanged and the returned cursor carries the walk on.
  binding::CCursor GetNextAgeofdgpsdata(const binding::CCursor& cursor) {
    return Next<AgeofdgpsdataMember>(cursor);
  }
  double GetAgeofdgpsdataAtCursor(const binding::CCursor& cursor) {
    return AtCursor<AgeofdgpsdataMember>(cursor);
  }
  void AddAgeofdgpsdata(double value) { Add<AgeofdgpsdataMember>(value); }
  void InsertAgeofdgpsdataAt(int index, double value) { InsertAt<AgeofdgpsdataMember>(index, value); }
  void ReplaceAgeofdgpsdataAt(int index, double value) { ReplaceAt<AgeofdgpsdataMember>(index, value); }
  void RemoveAgeofdgpsdataAt(int index) { RemoveAt<AgeofdgpsdataMember>(index); }
  void RemoveAgeofdgpsdata() { RemoveAt<AgeofdgpsdataMember>(0); }
  // Independent of the station number: setting an age does not create a <dgpsid>, so set both
  // where both are known.
  void SetAgeofdgpsdata(double value) { Set<AgeofdgpsdataMember>(value); }

  // <dgpsid>: dgpsStationType, 0..1
  int GetDgpsidCount() { return Count<DgpsidMember>(); }
  bool HasDgpsid() { return Has<DgpsidMember>(); }
  // Signed 64-bit, unlike the unsigned satellite count. The GPX station type covers 0 to 1023, so
  // 0 is a possible station and must not be read as "none"; HasDgpsid decides that.
  std::int64_t GetDgpsid() { return GetAt<DgpsidMember>(0); }
  std::int64_t GetDgpsidAt(int index) { return GetAt<DgpsidMember>(index); }
  binding::CCursor GetFirstDgpsid() { return First<DgpsidMember>(); }
  binding::CCursor GetNextDgpsid(const binding::CCursor& cursor) { return Next<DgpsidMember>(cursor); }
  std::int64_t GetDgpsidAtCursor(const binding::CCursor& cursor) { return AtCursor<DgpsidMember>(cursor); }
  // The parameter can hold far more than the 0 to 1023 of the schema type, so an identifier such
  // as 1024 compiles but is not a valid station.
  void AddDgpsid(std::int64_t value) { Add<DgpsidMember>(value); }
  // Both parameters are integers, so the compiler does not notice a swap. InsertDgpsidAt(0, 7)
  // puts station 7 at position 0, while InsertDgpsidAt(7, 0) means station 0 at position 7.
  void InsertDgpsidAt(int index, std::int64_t value) { InsertAt<DgpsidMember>(index, value); }
  void ReplaceDgpsidAt(int index, std::int64_t value) { ReplaceAt<DgpsidMember>(index, value); }
  void RemoveDgpsidAt(int index) { RemoveAt<DgpsidMember>(index); }
  void RemoveDgpsid() { RemoveAt<DgpsidMember>(0); }
  void SetDgpsid(std::int64_t value) { Set<DgpsidMember>(value); }

  // <extensions>: extensionsType, 0..1
  int GetExtensionsCount() { return Count<ExtensionsMember>(); }
  bool HasExtensions() { return Has<ExtensionsMember>(); }
  // Returns the container node, not its content. Elements from other namespaces sit inside it and
  // are reached through extensionsType.
  extensionsType GetExtensions() { return GetAt<ExtensionsMember>(0); }
  extensionsType GetExtensionsAt(int index) { return GetAt<ExtensionsMember>(index); }
  binding::CCursor GetFirstExtensions() { return First<ExtensionsMember>(); }
  // Needed only for documents with more than one container; by the schema a waypoint has at most
  // one, so GetExtensions is normally enough.
  binding::CCursor GetNextExtensions(const binding::CCursor& cursor) {
    return Next<ExtensionsMember>(cursor);
  }
  extensionsType GetExtensionsAtCursor(const binding::CCursor& cursor) {
    return AtCursor<ExtensionsMember>(cursor);
  }
  // Adds a whole container. To put more data into a waypoint that already has one, work on the
  // result of GetExtensions instead, since a second <extensions> would break the 0..1 limit.
  void AddExtensions(extensionsType& extensions) { Add<ExtensionsMember>(extensions); }
  // A common pattern is to call GetExtensions when HasExtensions is true and this method when it
  // is false, which keeps the waypoint at a single container.
  extensionsType AddNewExtensions() { return AddNew<ExtensionsMember>(); }
  void InsertExtensionsAt(int index, extensionsType& extensions) {
    InsertAt<ExtensionsMember>(index, extensions);
  }
  // Takes a named extensionsType because of the non-const reference. The replacement stands for
  // the entire container, so carry over any content of the old one that should remain.
  void ReplaceExtensionsAt(int index, extensionsType& extensions) {
    ReplaceAt<ExtensionsMember>(index, extensions);
  }
  void RemoveExtensionsAt(int index) { RemoveAt<ExtensionsMember>(index); }
  // Drops the container as a unit, with everything stored inside it. To remove a single entry, go
  // through GetExtensions.
  void RemoveExtensions() { RemoveAt<ExtensionsMember>(0); }
  void SetExtensions(extensionsType& extensions) { Set<ExtensionsMember>(extensions); }
};

}  // namespace gpx
