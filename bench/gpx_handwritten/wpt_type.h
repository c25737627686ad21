// wptType: the complex type "wptType" of gpx.xsd.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "gpx_handwritten/extensions_type.h"
#include "gpx_handwritten/gpx_schema.h"
#include "gpx_handwritten/link_type.h"

namespace gpx_handwritten {

// A waypoint, point of interest, or named feature on a map.
class wptType : public handwritten_binding::CTypedNode {
 public:
  using LatMember = GpxAttribute<"lat", Latitude>;
  using LonMember = GpxAttribute<"lon", Longitude>;
  using EleMember = GpxElement<"ele", handwritten_binding::xs::Decimal>;
  using TimeMember = GpxElement<"time", handwritten_binding::xs::DateTime>;
  using MagvarMember = GpxElement<"magvar", Degrees>;
  using GeoidheightMember = GpxElement<"geoidheight", handwritten_binding::xs::Decimal>;
  using NameMember = GpxElement<"name", handwritten_binding::xs::String>;
  using CmtMember = GpxElement<"cmt", handwritten_binding::xs::String>;
  using DescMember = GpxElement<"desc", handwritten_binding::xs::String>;
  using SrcMember = GpxElement<"src", handwritten_binding::xs::String>;
  using LinkMember = GpxElement<"link", linkType>;
  using SymMember = GpxElement<"sym", handwritten_binding::xs::String>;
  using TypeMember = GpxElement<"type", handwritten_binding::xs::String>;
  using FixMember = GpxElement<"fix", Fix>;
  using SatMember = GpxElement<"sat", handwritten_binding::xs::NonNegativeInteger>;
  using HdopMember = GpxElement<"hdop", handwritten_binding::xs::Decimal>;
  using VdopMember = GpxElement<"vdop", handwritten_binding::xs::Decimal>;
  using PdopMember = GpxElement<"pdop", handwritten_binding::xs::Decimal>;
  using AgeofdgpsdataMember = GpxElement<"ageofdgpsdata", handwritten_binding::xs::Decimal>;
  using DgpsidMember = GpxElement<"dgpsid", DgpsStation>;
  using ExtensionsMember = GpxElement<"extensions", extensionsType>;

  // A new wptType in the scratch document, to be filled and added to a parent.
  wptType() = default;
  // The wptType that `node`, found under `parent`, stands for.
  wptType(ostrel::CNode& parent, xmldom::IXMLDOMNodePtr node) : CTypedNode(parent, std::move(node)) {}

  // Names the schema type, not the waypoint's own <type> text, which GetType reads. The view
  // refers to a string literal and outlives the object.
  std::string_view TypeName() const override { return "wptType"; }

  // @lat: latitudeType, required
  bool HasLat() { return Has<LatMember>(); }
  // An XML element can carry an attribute of a given name once at most, so the position is fixed
  // at 0 and there are no count, index or cursor methods for it.
  double GetLat() { return GetAt<LatMember>(0); }
  // The default constructor takes no coordinates, so a new waypoint needs both SetLat and SetLon
  // before it meets the schema. A value beyond the latitude range, such as 91, is refused with
  // CValueError.
  void SetLat(double value) { Set<LatMember>(value); }
  // Leaves the waypoint without a required attribute; call SetLat again before the document has to
  // be valid.
  void RemoveLat() { RemoveAt<LatMember>(0); }

  // @lon: longitudeType, required
  bool HasLon() { return Has<LonMember>(); }
  // Latitude and longitude are both plain doubles to the caller. Only the member type tells them
  // apart, and with it the range that applies: 120 is a possible longitude but not a possible
  // latitude.
  double GetLon() { return GetAt<LonMember>(0); }
  // Mind which setter gets which number: a swapped pair such as 45 and 12 lies within both ranges,
  // so no range check can notice it.
  void SetLon(double value) { Set<LonMember>(value); }
  // As with RemoveLat, the attribute is required, so this is a step on the way to a new value
  // rather than a final state.
  void RemoveLon() { RemoveAt<LonMember>(0); }

  // <ele>: xsd:decimal, 0..1
  int GetEleCount() { return Count<EleMember>(); }
  // Ask this before GetEle. A double has no spare value to mean "absent", and 0 is a real
  // elevation.
  bool HasEle() { return Has<EleMember>(); }
  // Shorthand for GetEleAt(0). The same pairing of a plain getter with index 0 holds for every
  // child element below.
  double GetEle() { return GetAt<EleMember>(0); }
  // Positions start at 0, so with a count of 1 the one valid index is 0. The index forms matter
  // for documents that hold more elements than the schema allows.
  double GetEleAt(int index) { return GetAt<EleMember>(index); }
  // Starts a walk: take the cursor from here, read with GetEleAtCursor, then move on with
  // GetNextEle.
  handwritten_binding::CCursor GetFirstEle() { return First<EleMember>(); }
  // Returns the next position and takes the old one as const, so the caller must store the result.
  // All members share the CCursor type, so the compiler does not stop an <ele> cursor from being
  // passed to GetNextTime; keep each cursor with the methods of its own member.
  handwritten_binding::CCursor GetNextEle(const handwritten_binding::CCursor& cursor) { return Next<EleMember>(cursor); }
  double GetEleAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<EleMember>(cursor); }
  // Meant for a waypoint that has no <ele> yet. The schema allows one, and this method does not
  // look at GetEleCount before it forwards.
  void AddEle(double value) { Add<EleMember>(value); }
  // The index comes first. Both parameters are numbers and convert into each other, so
  // InsertEleAt(12.5, 0) would compile and mean index 12 with elevation 0.
  void InsertEleAt(int index, double value) { InsertAt<EleMember>(index, value); }
  void ReplaceEleAt(int index, double value) { ReplaceAt<EleMember>(index, value); }
  void RemoveEleAt(int index) { RemoveAt<EleMember>(index); }
  // Removes the first <ele> and no other. To clear a document that holds several, repeat it while
  // HasEle() is true.
  void RemoveEle() { RemoveAt<EleMember>(0); }
  // The schema's order for the children is the order of the sections in this class, from <ele>
  // down to <extensions>. Filling a new waypoint in that order keeps the calls in step with the
  // schema.
  void SetEle(double value) { Set<EleMember>(value); }

  // <time>: xsd:dateTime, 0..1
  int GetTimeCount() { return Count<TimeMember>(); }
  bool HasTime() { return Has<TimeMember>(); }
  // To change the time, alter the returned value and pass it to SetTime; the getter itself only
  // reads.
  handwritten_binding::CDateTime GetTime() { return GetAt<TimeMember>(0); }
  handwritten_binding::CDateTime GetTimeAt(int index) { return GetAt<TimeMember>(index); }
  handwritten_binding::CCursor GetFirstTime() { return First<TimeMember>(); }
  handwritten_binding::CCursor GetNextTime(const handwritten_binding::CCursor& cursor) { return Next<TimeMember>(cursor); }
  // Reads at the cursor without moving it, so reading twice gives the same element.
  handwritten_binding::CDateTime GetTimeAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<TimeMember>(cursor); }
  // The const reference accepts a temporary, unlike the reference that AddLink takes.
  void AddTime(const handwritten_binding::CDateTime& value) { Add<TimeMember>(value); }
  void InsertTimeAt(int index, const handwritten_binding::CDateTime& value) { InsertAt<TimeMember>(index, value); }
  void ReplaceTimeAt(int index, const handwritten_binding::CDateTime& value) { ReplaceAt<TimeMember>(index, value); }
  void RemoveTimeAt(int index) { RemoveAt<TimeMember>(index); }
  void RemoveTime() { RemoveAt<TimeMember>(0); }
  // GPX expects this time in UTC. The value is forwarded as given, so a caller holding local time
  // must convert it first.
  void SetTime(const handwritten_binding::CDateTime& value) { Set<TimeMember>(value); }

  // <magvar>: degreesType, 0..1
  int GetMagvarCount() { return Count<MagvarMember>(); }
  bool HasMagvar() { return Has<MagvarMember>(); }
  // Degrees in GPX run from 0 up to but not including 360, so a variation to the west comes back
  // as a large angle: 355 stands for 5 degrees west.
  double GetMagvar() { return GetAt<MagvarMember>(0); }
  double GetMagvarAt(int index) { return GetAt<MagvarMember>(index); }
  handwritten_binding::CCursor GetFirstMagvar() { return First<MagvarMember>(); }
  handwritten_binding::CCursor GetNextMagvar(const handwritten_binding::CCursor& cursor) { return Next<MagvarMember>(cursor); }
  double GetMagvarAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<MagvarMember>(cursor); }
  void AddMagvar(double value) { Add<MagvarMember>(value); }
  void InsertMagvarAt(int index, double value) { InsertAt<MagvarMember>(index, value); }
  void ReplaceMagvarAt(int index, double value) { ReplaceAt<MagvarMember>(index, value); }
  void RemoveMagvarAt(int index) { RemoveAt<MagvarMember>(index); }
  void RemoveMagvar() { RemoveAt<MagvarMember>(0); }
  // Bring negative angles into range before the call: -5 becomes -5 + 360 = 355. A full turn is
  // written as 0, since 360 itself is outside the type.
  void SetMagvar(double value) { Set<MagvarMember>(value); }

  // <geoidheight>: xsd:decimal, 0..1
  int GetGeoidheightCount() { return Count<GeoidheightMember>(); }
  bool HasGeoidheight() { return Has<GeoidheightMember>(); }
  // A separate figure from <ele>, and neither getter adds the other. The height above the
  // ellipsoid is the sum of both: <ele> 100 and <geoidheight> 47 give 147.
  double GetGeoidheight() { return GetAt<GeoidheightMember>(0); }
  double GetGeoidheightAt(int index) { return GetAt<GeoidheightMember>(index); }
  handwritten_binding::CCursor GetFirstGeoidheight() { return First<GeoidheightMember>(); }
  // As with the other cursors, the step is in the return value; the cursor passed in is left as it
  // was.
  handwritten_binding::CCursor GetNextGeoidheight(const handwritten_binding::CCursor& cursor) {
    return Next<GeoidheightMember>(cursor);
  }
  double GetGeoidheightAtCursor(const handwritten_binding::CCursor& cursor) {
    return AtCursor<GeoidheightMember>(cursor);
  }
  void AddGeoidheight(double value) { Add<GeoidheightMember>(value); }
  void InsertGeoidheightAt(int index, double value) { InsertAt<GeoidheightMember>(index, value); }
  void ReplaceGeoidheightAt(int index, double value) { ReplaceAt<GeoidheightMember>(index, value); }
  void RemoveGeoidheightAt(int index) { RemoveAt<GeoidheightMember>(index); }
  void RemoveGeoidheight() { RemoveAt<GeoidheightMember>(0); }
  // Negative values are legal here. xsd:decimal has no form for NaN or infinity, though a double
  // can hold them, so pass finite numbers; this goes for each decimal member.
  void SetGeoidheight(double value) { Set<GeoidheightMember>(value); }

  // <name>: xsd:string, 0..1
  int GetNameCount() { return Count<NameMember>(); }
  bool HasName() { return Has<NameMember>(); }
  // Returns a string of its own, so editing it does not touch the document; write it back with
  // SetName.
  std::string GetName() { return GetAt<NameMember>(0); }
  // An empty result can be real content, an element without text. Use HasName or GetNameCount to
  // learn whether the element exists.
  std::string GetNameAt(int index) { return GetAt<NameMember>(index); }
  handwritten_binding::CCursor GetFirstName() { return First<NameMember>(); }
  handwritten_binding::CCursor GetNextName(const handwritten_binding::CCursor& cursor) { return Next<NameMember>(cursor); }
  std::string GetNameAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<NameMember>(cursor); }
  void AddName(const std::string& value) { Add<NameMember>(value); }
  void InsertNameAt(int index, const std::string& value) { InsertAt<NameMember>(index, value); }
  // Addresses an existing position, where InsertNameAt makes one more element. Use this to keep
  // the count within the schema's limit of one.
  void ReplaceNameAt(int index, const std::string& value) { ReplaceAt<NameMember>(index, value); }
  void RemoveNameAt(int index) { RemoveAt<NameMember>(index); }
  void RemoveName() { RemoveAt<NameMember>(0); }
  void SetName(const std::string& value) { Set<NameMember>(value); }

  // <cmt>: xsd:string, 0..1
  int GetCmtCount() { return Count<CmtMember>(); }
  bool HasCmt() { return Has<CmtMember>(); }
  // In GPX this comment is meant for the GPS device, while <desc> holds text for the user. The two
  // are stored apart, and setting one leaves the other alone.
  std::string GetCmt() { return GetAt<CmtMember>(0); }
  std::string GetCmtAt(int index) { return GetAt<CmtMember>(index); }
  handwritten_binding::CCursor GetFirstCmt() { return First<CmtMember>(); }
  handwritten_binding::CCursor GetNextCmt(const handwritten_binding::CCursor& cursor) { return Next<CmtMember>(cursor); }
  std::string GetCmtAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<CmtMember>(cursor); }
  void AddCmt(const std::string& value) { Add<CmtMember>(value); }
  void InsertCmtAt(int index, const std::string& value) { InsertAt<CmtMember>(index, value); }
  void ReplaceCmtAt(int index, const std::string& value) { ReplaceAt<CmtMember>(index, value); }
  void RemoveCmtAt(int index) { RemoveAt<CmtMember>(index); }
  // Acts on index 0, so the optional element needs no index from the caller.
  void RemoveCmt() { RemoveAt<CmtMember>(0); }
  void SetCmt(const std::string& value) { Set<CmtMember>(value); }

  // <desc>: xsd:string, 0..1
  int GetDescCount() { return Count<DescMember>(); }
  bool HasDesc() { return Has<DescMember>(); }
  // Has no fallback to <cmt> or <name>; a caller that wants some text to show must try those
  // itself.
  std::string GetDesc() { return GetAt<DescMember>(0); }
  std::string GetDescAt(int index) { return GetAt<DescMember>(index); }
  handwritten_binding::CCursor GetFirstDesc() { return First<DescMember>(); }
  handwritten_binding::CCursor GetNextDesc(const handwritten_binding::CCursor& cursor) { return Next<DescMember>(cursor); }
  std::string GetDescAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<DescMember>(cursor); }
  void AddDesc(const std::string& value) { Add<DescMember>(value); }
  void InsertDescAt(int index, const std::string& value) { InsertAt<DescMember>(index, value); }
  void ReplaceDescAt(int index, const std::string& value) { ReplaceAt<DescMember>(index, value); }
  void RemoveDescAt(int index) { RemoveAt<DescMember>(index); }
  void RemoveDesc() { RemoveAt<DescMember>(0); }
  void SetDesc(const std::string& value) { Set<DescMember>(value); }

  // <src>: xsd:string, 0..1
  int GetSrcCount() { return Count<SrcMember>(); }
  bool HasSrc() { return Has<SrcMember>(); }
  // Free text as far as the type goes: xsd:string sets no range or pattern, so no content check is
  // to be expected as with <fix> or <dgpsid>.
  std::string GetSrc() { return GetAt<SrcMember>(0); }
  std::string GetSrcAt(int index) { return GetAt<SrcMember>(index); }
  handwritten_binding::CCursor GetFirstSrc() { return First<SrcMember>(); }
  handwritten_binding::CCursor GetNextSrc(const handwritten_binding::CCursor& cursor) { return Next<SrcMember>(cursor); }
  std::string GetSrcAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<SrcMember>(cursor); }
  void AddSrc(const std::string& value) { Add<SrcMember>(value); }
  void InsertSrcAt(int index, const std::string& value) { InsertAt<SrcMember>(index, value); }
  void ReplaceSrcAt(int index, const std::string& value) { ReplaceAt<SrcMember>(index, value); }
  void RemoveSrcAt(int index) { RemoveAt<SrcMember>(index); }
  void RemoveSrc() { RemoveAt<SrcMember>(0); }
  void SetSrc(const std::string& value) { Set<SrcMember>(value); }

  // <link>: linkType, 0..*
  int GetLinkCount() { return Count<LinkMember>(); }
  bool HasLink() { return Has<LinkMember>(); }
  // Links may repeat, so this sees the first one only. Use GetLinkCount with GetLinkAt, or the
  // cursor methods, to reach the rest.
  linkType GetLink() { return GetAt<LinkMember>(0); }
  // Valid indexes run from 0 to GetLinkCount() - 1: with three links, 0 to 2.
  linkType GetLinkAt(int index) { return GetAt<LinkMember>(index); }
  handwritten_binding::CCursor GetFirstLink() { return First<LinkMember>(); }
  handwritten_binding::CCursor GetNextLink(const handwritten_binding::CCursor& cursor) { return Next<LinkMember>(cursor); }
  linkType GetLinkAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<LinkMember>(cursor); }
  // Needs a named linkType, since a temporary does not bind to a non-const reference. Build the
  // link first, then add it.
  void AddLink(linkType& link) { Add<LinkMember>(link); }
  // Returns the new link to be filled in place, so no separate object has to be built and handed
  // to AddLink. The simple members have no such method, because their value is complete when it is
  // passed.
  linkType AddNewLink() { return AddNew<LinkMember>(); }
  void InsertLinkAt(int index, linkType& link) { InsertAt<LinkMember>(index, link); }
  void ReplaceLinkAt(int index, linkType& link) { ReplaceAt<LinkMember>(index, link); }
  void RemoveLinkAt(int index) { RemoveAt<LinkMember>(index); }
  // With several links this removes the first and keeps the others.
  void RemoveLink() { RemoveAt<LinkMember>(0); }
  // Takes no index, so it cannot single out a later link. To change the third one, call
  // ReplaceLinkAt(2, link).
  void SetLink(linkType& link) { Set<LinkMember>(link); }

  // <sym>: xsd:string, 0..1
  int GetSymCount() { return Count<SymMember>(); }
  bool HasSym() { return Has<SymMember>(); }
  // The symbol's name as text; nothing here checks it against a list of known symbols.
  std::string GetSym() { return GetAt<SymMember>(0); }
  std::string GetSymAt(int index) { return GetAt<SymMember>(index); }
  handwritten_binding::CCursor GetFirstSym() { return First<SymMember>(); }
  handwritten_binding::CCursor GetNextSym(const handwritten_binding::CCursor& cursor) { return Next<SymMember>(cursor); }
  std::string GetSymAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<SymMember>(cursor); }
  void AddSym(const std::string& value) { Add<SymMember>(value); }
  void InsertSymAt(int index, const std::string& value) { InsertAt<SymMember>(index, value); }
  void ReplaceSymAt(int index, const std::string& value) { ReplaceAt<SymMember>(index, value); }
  void RemoveSymAt(int index) { RemoveAt<SymMember>(index); }
  void RemoveSym() { RemoveAt<SymMember>(0); }
  void SetSym(const std::string& value) { Set<SymMember>(value); }

  // <type>: xsd:string, 0..1
  int GetTypeCount() { return Count<TypeMember>(); }
  bool HasType() { return Has<TypeMember>(); }
  // Reads the <type> child from the document, so it varies by waypoint, while TypeName() gives the
  // same answer for all of them.
  std::string GetType() { return GetAt<TypeMember>(0); }
  std::string GetTypeAt(int index) { return GetAt<TypeMember>(index); }
  handwritten_binding::CCursor GetFirstType() { return First<TypeMember>(); }
  handwritten_binding::CCursor GetNextType(const handwritten_binding::CCursor& cursor) { return Next<TypeMember>(cursor); }
  std::string GetTypeAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<TypeMember>(cursor); }
  void AddType(const std::string& value) { Add<TypeMember>(value); }
  void InsertTypeAt(int index, const std::string& value) { InsertAt<TypeMember>(index, value); }
  void ReplaceTypeAt(int index, const std::string& value) { ReplaceAt<TypeMember>(index, value); }
  void RemoveTypeAt(int index) { RemoveAt<TypeMember>(index); }
  void RemoveType() { RemoveAt<TypeMember>(0); }
  // Changes the text of the child element only. The schema type of the object stays wptType.
  void SetType(const std::string& value) { Set<TypeMember>(value); }

  // <fix>: fixType, 0..1
  int GetFixCount() { return Count<FixMember>(); }
  bool HasFix() { return Has<FixMember>(); }
  // The schema spells some values "2d" and "3d", which cannot be C++ identifiers, so Fix
  // translates between the text and EFix. Text outside the list has no enumerator and ends in
  // CValueError.
  EFix GetFix() { return GetAt<FixMember>(0); }
  EFix GetFixAt(int index) { return GetAt<FixMember>(index); }
  handwritten_binding::CCursor GetFirstFix() { return First<FixMember>(); }
  handwritten_binding::CCursor GetNextFix(const handwritten_binding::CCursor& cursor) { return Next<FixMember>(cursor); }
  EFix GetFixAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<FixMember>(cursor); }
  void AddFix(EFix value) { Add<FixMember>(value); }
  void InsertFixAt(int index, EFix value) { InsertAt<FixMember>(index, value); }
  void ReplaceFixAt(int index, EFix value) { ReplaceAt<FixMember>(index, value); }
  void RemoveFixAt(int index) { RemoveAt<FixMember>(index); }
  void RemoveFix() { RemoveAt<FixMember>(0); }
  // The schema has a value for "no fix", which differs from a missing element: the first states
  // that there was none, the second says nothing. Use RemoveFix for the second.
  void SetFix(EFix value) { Set<FixMember>(value); }

  // <sat>: xsd:nonNegativeInteger, 0..1
  int GetSatCount() { return Count<SatMember>(); }
  bool HasSat() { return Has<SatMember>(); }
  // The schema type has no upper limit but the result does: text above 18446744073709551615 does
  // not fit in 64 bits.
  std::uint64_t GetSat() { return GetAt<SatMember>(0); }
  std::uint64_t GetSatAt(int index) { return GetAt<SatMember>(index); }
  handwritten_binding::CCursor GetFirstSat() { return First<SatMember>(); }
  handwritten_binding::CCursor GetNextSat(const handwritten_binding::CCursor& cursor) { return Next<SatMember>(cursor); }
  std::uint64_t GetSatAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<SatMember>(cursor); }
  void AddSat(std::uint64_t value) { Add<SatMember>(value); }
  // Index first, then the number of satellites. Both are integers, so (0, 8) and (8, 0) compile
  // alike, but the first puts 8 at the front and the second puts 0 at index 8.
  void InsertSatAt(int index, std::uint64_t value) { InsertAt<SatMember>(index, value); }
  void ReplaceSatAt(int index, std::uint64_t value) { ReplaceAt<SatMember>(index, value); }
  void RemoveSatAt(int index) { RemoveAt<SatMember>(index); }
  void RemoveSat() { RemoveAt<SatMember>(0); }
  // The parameter is unsigned, so a negative argument is converted before the call: -1 arrives as
  // 18446744073709551615, which is a valid non-negative number. Check signed counts beforehand.
  void SetSat(std::uint64_t value) { Set<SatMember>(value); }

  // <hdop>: xsd:decimal, 0..1
  int GetHdopCount() { return Count<HdopMember>(); }
  bool HasHdop() { return Has<HdopMember>(); }
  // Stored on its own, like <vdop> and <pdop>; no getter works one of the three out from the
  // others.
  double GetHdop() { return GetAt<HdopMember>(0); }
  double GetHdopAt(int index) { return GetAt<HdopMember>(index); }
  handwritten_binding::CCursor GetFirstHdop() { return First<HdopMember>(); }
  handwritten_binding::CCursor GetNextHdop(const handwritten_binding::CCursor& cursor) { return Next<HdopMember>(cursor); }
  double GetHdopAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<HdopMember>(cursor); }
  void AddHdop(double value) { Add<HdopMember>(value); }
  void InsertHdopAt(int index, double value) { InsertAt<HdopMember>(index, value); }
  void ReplaceHdopAt(int index, double value) { ReplaceAt<HdopMember>(index, value); }
  void RemoveHdopAt(int index) { RemoveAt<HdopMember>(index); }
  void RemoveHdop() { RemoveAt<HdopMember>(0); }
  void SetHdop(double value) { Set<HdopMember>(value); }

  // <vdop>: xsd:decimal, 0..1
  int GetVdopCount() { return Count<VdopMember>(); }
  bool HasVdop() { return Has<VdopMember>(); }
  // May be missing even where <hdop> is present, since each is optional by itself; test HasVdop
  // separately.
  double GetVdop() { return GetAt<VdopMember>(0); }
  double GetVdopAt(int index) { return GetAt<VdopMember>(index); }
  handwritten_binding::CCursor GetFirstVdop() { return First<VdopMember>(); }
  handwritten_binding::CCursor GetNextVdop(const handwritten_binding::CCursor& cursor) { return Next<VdopMember>(cursor); }
  double GetVdopAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<VdopMember>(cursor); }
  void AddVdop(double value) { Add<VdopMember>(value); }
  void InsertVdopAt(int index, double value) { InsertAt<VdopMember>(index, value); }
  void ReplaceVdopAt(int index, double value) { ReplaceAt<VdopMember>(index, value); }
  void RemoveVdopAt(int index) { RemoveAt<VdopMember>(index); }
  void RemoveVdop() { RemoveAt<VdopMember>(0); }
  void SetVdop(double value) { Set<VdopMember>(value); }

  // <pdop>: xsd:decimal, 0..1
  int GetPdopCount() { return Count<PdopMember>(); }
  bool HasPdop() { return Has<PdopMember>(); }
  // By the usual relation, the square of this value is the sum of the squares of the other two:
  // <hdop> 3 and <vdop> 4 go with 5. The value read is whatever the document holds, whether it
  // agrees or not.
  double GetPdop() { return GetAt<PdopMember>(0); }
  double GetPdopAt(int index) { return GetAt<PdopMember>(index); }
  handwritten_binding::CCursor GetFirstPdop() { return First<PdopMember>(); }
  handwritten_binding::CCursor GetNextPdop(const handwritten_binding::CCursor& cursor) { return Next<PdopMember>(cursor); }
  double GetPdopAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<PdopMember>(cursor); }
  void AddPdop(double value) { Add<PdopMember>(value); }
  void InsertPdopAt(int index, double value) { InsertAt<PdopMember>(index, value); }
  void ReplacePdopAt(int index, double value) { ReplaceAt<PdopMember>(index, value); }
  void RemovePdopAt(int index) { RemoveAt<PdopMember>(index); }
  void RemovePdop() { RemoveAt<PdopMember>(0); }
  // Does not update <hdop> or <vdop>, and their setters do not update this. A caller that changes
  // one must bring the others into line.
  void SetPdop(double value) { Set<PdopMember>(value); }

  // <ageofdgpsdata>: xsd:decimal, 0..1
  int GetAgeofdgpsdataCount() { return Count<AgeofdgpsdataMember>(); }
  bool HasAgeofdgpsdata() { return Has<AgeofdgpsdataMember>(); }
  // An age in seconds, not a point in time, and fractions are kept as far as a double allows. Zero
  // is a real age, so test HasAgeofdgpsdata for absence.
  double GetAgeofdgpsdata() { return GetAt<AgeofdgpsdataMember>(0); }
  double GetAgeofdgpsdataAt(int index) { return GetAt<AgeofdgpsdataMember>(index); }
  handwritten_binding::CCursor GetFirstAgeofdgpsdata() { return First<AgeofdgpsdataMember>(); }
  handwritten_binding::CCursor GetNextAgeofdgpsdata(const handwritten_binding::CCursor& cursor) {
    return Next<AgeofdgpsdataMember>(cursor);
  }
  double GetAgeofdgpsdataAtCursor(const handwritten_binding::CCursor& cursor) {
    return AtCursor<AgeofdgpsdataMember>(cursor);
  }
  void AddAgeofdgpsdata(double value) { Add<AgeofdgpsdataMember>(value); }
  void InsertAgeofdgpsdataAt(int index, double value) { InsertAt<AgeofdgpsdataMember>(index, value); }
  void ReplaceAgeofdgpsdataAt(int index, double value) { ReplaceAt<AgeofdgpsdataMember>(index, value); }
  void RemoveAgeofdgpsdataAt(int index) { RemoveAt<AgeofdgpsdataMember>(index); }
  void RemoveAgeofdgpsdata() { RemoveAt<AgeofdgpsdataMember>(0); }
  void SetAgeofdgpsdata(double value) { Set<AgeofdgpsdataMember>(value); }

  // <dgpsid>: dgpsStationType, 0..1
  int GetDgpsidCount() { return Count<DgpsidMember>(); }
  bool HasDgpsid() { return Has<DgpsidMember>(); }
  // GPX limits station numbers to 0 through 1023. The wider signed type leaves room to hold
  // numbers outside that range, so the member type has to check it.
  std::int64_t GetDgpsid() { return GetAt<DgpsidMember>(0); }
  std::int64_t GetDgpsidAt(int index) { return GetAt<DgpsidMember>(index); }
  handwritten_binding::CCursor GetFirstDgpsid() { return First<DgpsidMember>(); }
  handwritten_binding::CCursor GetNextDgpsid(const handwritten_binding::CCursor& cursor) { return Next<DgpsidMember>(cursor); }
  std::int64_t GetDgpsidAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<DgpsidMember>(cursor); }
  void AddDgpsid(std::int64_t value) { Add<DgpsidMember>(value); }
  void InsertDgpsidAt(int index, std::int64_t value) { InsertAt<DgpsidMember>(index, value); }
  void ReplaceDgpsidAt(int index, std::int64_t value) { ReplaceAt<DgpsidMember>(index, value); }
  void RemoveDgpsidAt(int index) { RemoveAt<DgpsidMember>(index); }
  void RemoveDgpsid() { RemoveAt<DgpsidMember>(0); }
  // Because the parameter is signed, -1 stays -1 and can be recognised as out of range, unlike in
  // SetSat. 1023 is the last accepted number; 1024 is refused.
  void SetDgpsid(std::int64_t value) { Set<DgpsidMember>(value); }

  // <extensions>: extensionsType, 0..1
  int GetExtensionsCount() { return Count<ExtensionsMember>(); }
  bool HasExtensions() { return Has<ExtensionsMember>(); }
  // Gives a typed node, not text, so the content is reached through the extensionsType it returns.
  extensionsType GetExtensions() { return GetAt<ExtensionsMember>(0); }
  extensionsType GetExtensionsAt(int index) { return GetAt<ExtensionsMember>(index); }
  handwritten_binding::CCursor GetFirstExtensions() { return First<ExtensionsMember>(); }
  handwritten_binding::CCursor GetNextExtensions(const handwritten_binding::CCursor& cursor) {
    return Next<ExtensionsMember>(cursor);
  }
  extensionsType GetExtensionsAtCursor(const handwritten_binding::CCursor& cursor) {
    return AtCursor<ExtensionsMember>(cursor);
  }
  // One <extensions> element holds all the extra content. If HasExtensions() is true, extend the
  // one from GetExtensions() instead of adding a second.
  void AddExtensions(extensionsType& extensions) { Add<ExtensionsMember>(extensions); }
  // Suits a waypoint without extensions: the returned node is ready to be filled.
  extensionsType AddNewExtensions() { return AddNew<ExtensionsMember>(); }
  void InsertExtensionsAt(int index, extensionsType& extensions) {
    InsertAt<ExtensionsMember>(index, extensions);
  }
  void ReplaceExtensionsAt(int index, extensionsType& extensions) {
    ReplaceAt<ExtensionsMember>(index, extensions);
  }
  void RemoveExtensionsAt(int index) { RemoveAt<ExtensionsMember>(index); }
  // Takes the element away together with everything inside it, including content from other
  // programs.
  void RemoveExtensions() { RemoveAt<ExtensionsMember>(0); }
  void SetExtensions(extensionsType& extensions) { Set<ExtensionsMember>(extensions); }
};

}  // namespace gpx_handwritten
