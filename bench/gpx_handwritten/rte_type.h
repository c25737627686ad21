// rteType: the complex type "rteType" of gpx.xsd.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "gpx_handwritten/extensions_type.h"
#include "gpx_handwritten/gpx_schema.h"
#include "gpx_handwritten/link_type.h"
#include "gpx_handwritten/wpt_type.h"

namespace gpx_handwritten {

// A route: an ordered list of waypoints representing a series of turn points leading to a destination.
class rteType : public handwritten_binding::CTypedNode {
 public:
  using NameMember = GpxElement<"name", handwritten_binding::xs::String>;
  using CmtMember = GpxElement<"cmt", handwritten_binding::xs::String>;
  using DescMember = GpxElement<"desc", handwritten_binding::xs::String>;
  using SrcMember = GpxElement<"src", handwritten_binding::xs::String>;
  using LinkMember = GpxElement<"link", linkType>;
  using NumberMember = GpxElement<"number", handwritten_binding::xs::NonNegativeInteger>;
  using TypeMember = GpxElement<"type", handwritten_binding::xs::String>;
  using ExtensionsMember = GpxElement<"extensions", extensionsType>;
  using RteptMember = GpxElement<"rtept", wptType>;

  // A new rteType in the scratch document, to be filled and added to a parent.
  rteType() = default;
  // The rteType that `node`, found under `parent`, stands for.
  rteType(ostrel::CNode& parent, xmldom::IXMLDOMNodePtr node) : CTypedNode(parent, std::move(node)) {}

  // Names the type, not the route: a route's own title comes from GetName, and its free-form
  // category from GetType.
  std::string_view TypeName() const override { return "rteType"; }

  // <name>: xsd:string, 0..1
  int GetNameCount() { return Count<NameMember>(); }
  bool HasName() { return Has<NameMember>(); }
  // Shorthand for GetNameAt(0), enough for a valid route, where at most one <name> occurs.
  std::string GetName() { return GetAt<NameMember>(0); }
  std::string GetNameAt(int index) { return GetAt<NameMember>(index); }
  handwritten_binding::CCursor GetFirstName() { return First<NameMember>(); }
  // Hand in the cursor from GetFirstName or from the previous call here. Those calls use the same
  // NameMember alias, which keeps the walk on <name> elements.
  handwritten_binding::CCursor GetNextName(const handwritten_binding::CCursor& cursor) { return Next<NameMember>(cursor); }
  std::string GetNameAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<NameMember>(cursor); }
  void AddName(const std::string& value) { Add<NameMember>(value); }
  void InsertNameAt(int index, const std::string& value) { InsertAt<NameMember>(index, value); }
  void ReplaceNameAt(int index, const std::string& value) { ReplaceAt<NameMember>(index, value); }
  void RemoveNameAt(int index) { RemoveAt<NameMember>(index); }
  // After this HasName is false only if the route had a single <name>; with two, the second one
  // takes its place.
  void RemoveName() { RemoveAt<NameMember>(0); }
  void SetName(const std::string& value) { Set<NameMember>(value); }

  // <cmt>: xsd:string, 0..1
  int GetCmtCount() { return Count<CmtMember>(); }
  bool HasCmt() { return Has<CmtMember>(); }
  // The comment and the description are separate elements with separate accessors, so text written
  // with SetCmt does not show up in GetDesc.
  std::string GetCmt() { return GetAt<CmtMember>(0); }
  std::string GetCmtAt(int index) { return GetAt<CmtMember>(index); }
  handwritten_binding::CCursor GetFirstCmt() { return First<CmtMember>(); }
  handwritten_binding::CCursor GetNextCmt(const handwritten_binding::CCursor& cursor) { return Next<CmtMember>(cursor); }
  std::string GetCmtAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<CmtMember>(cursor); }
  void AddCmt(const std::string& value) { Add<CmtMember>(value); }
  // Position 0 puts the new comment ahead of the present ones, which also makes it the one that
  // GetCmt reads.
  void InsertCmtAt(int index, const std::string& value) { InsertAt<CmtMember>(index, value); }
  void ReplaceCmtAt(int index, const std::string& value) { ReplaceAt<CmtMember>(index, value); }
  void RemoveCmtAt(int index) { RemoveAt<CmtMember>(index); }
  void RemoveCmt() { RemoveAt<CmtMember>(0); }
  void SetCmt(const std::string& value) { Set<CmtMember>(value); }

  // <desc>: xsd:string, 0..1
  int GetDescCount() { return Count<DescMember>(); }
  bool HasDesc() { return Has<DescMember>(); }
  // Returned as an independent string, so a long description is best read once and kept rather
  // than fetched again for each use.
  std::string GetDesc() { return GetAt<DescMember>(0); }
  std::string GetDescAt(int index) { return GetAt<DescMember>(index); }
  handwritten_binding::CCursor GetFirstDesc() { return First<DescMember>(); }
  handwritten_binding::CCursor GetNextDesc(const handwritten_binding::CCursor& cursor) { return Next<DescMember>(cursor); }
  std::string GetDescAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<DescMember>(cursor); }
  void AddDesc(const std::string& value) { Add<DescMember>(value); }
  void InsertDescAt(int index, const std::string& value) { InsertAt<DescMember>(index, value); }
  // Replacing keeps the number of <desc> elements, which suits an optional element that is already
  // present; inserting would push it past its limit.
  void ReplaceDescAt(int index, const std::string& value) { ReplaceAt<DescMember>(index, value); }
  void RemoveDescAt(int index) { RemoveAt<DescMember>(index); }
  void RemoveDesc() { RemoveAt<DescMember>(0); }
  void SetDesc(const std::string& value) { Set<DescMember>(value); }

  // <src>: xsd:string, 0..1
  int GetSrcCount() { return Count<SrcMember>(); }
  bool HasSrc() { return Has<SrcMember>(); }
  // Holds text about where the route data came from. It is a plain string, so a web address
  // belongs in a <link>, whose href has its own type.
  std::string GetSrc() { return GetAt<SrcMember>(0); }
  std::string GetSrcAt(int index) { return GetAt<SrcMember>(index); }
  handwritten_binding::CCursor GetFirstSrc() { return First<SrcMember>(); }
  handwritten_binding::CCursor GetNextSrc(const handwritten_binding::CCursor& cursor) { return Next<SrcMember>(cursor); }
  std::string GetSrcAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<SrcMember>(cursor); }
  void AddSrc(const std::string& value) { Add<SrcMember>(value); }
  void InsertSrcAt(int index, const std::string& value) { InsertAt<SrcMember>(index, value); }
  void ReplaceSrcAt(int index, const std::string& value) { ReplaceAt<SrcMember>(index, value); }
  // Counts positions among <src> elements alone, so neighbours such as <desc> or <link> do not
  // shift the index.
  void RemoveSrcAt(int index) { RemoveAt<SrcMember>(index); }
  void RemoveSrc() { RemoveAt<SrcMember>(0); }
  void SetSrc(const std::string& value) { Set<SrcMember>(value); }

  // <link>: linkType, 0..*
  int GetLinkCount() { return Count<LinkMember>(); }
  bool HasLink() { return Has<LinkMember>(); }
  // Gives the first link only. A route may have several, so code that must see them all needs
  // GetLinkCount with GetLinkAt, or the cursor calls.
  linkType GetLink() { return GetAt<LinkMember>(0); }
  linkType GetLinkAt(int index) { return GetAt<LinkMember>(index); }
  handwritten_binding::CCursor GetFirstLink() { return First<LinkMember>(); }
  // Read the current link before or after stepping, as the old cursor is left unchanged and the
  // new position is in the return value.
  handwritten_binding::CCursor GetNextLink(const handwritten_binding::CCursor& cursor) { return Next<LinkMember>(cursor); }
  linkType GetLinkAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<LinkMember>(cursor); }
  void AddLink(linkType& link) { Add<LinkMember>(link); }
  // Set href on the returned link, because the schema requires it; <text> and <type> may stay
  // absent.
  linkType AddNewLink() { return AddNew<LinkMember>(); }
  void InsertLinkAt(int index, linkType& link) { InsertAt<LinkMember>(index, link); }
  void ReplaceLinkAt(int index, linkType& link) { ReplaceAt<LinkMember>(index, link); }
  // When removing while counting upwards, do not advance after a removal. Of A, B, C, removing
  // index 1 puts C at 1, and moving on to 2 would skip it.
  void RemoveLinkAt(int index) { RemoveAt<LinkMember>(index); }
  void RemoveLink() { RemoveAt<LinkMember>(0); }
  void SetLink(linkType& link) { Set<LinkMember>(link); }

  // <number>: xsd:nonNegativeInteger, 0..1
  int GetNumberCount() { return Count<NumberMember>(); }
  bool HasNumber() { return Has<NumberMember>(); }
  // xsd:nonNegativeInteger has no upper bound, but this type ends at 18446744073709551615. Zero is
  // a valid route number, so use HasNumber to find out whether one is present.
  std::uint64_t GetNumber() { return GetAt<NumberMember>(0); }
  std::uint64_t GetNumberAt(int index) { return GetAt<NumberMember>(index); }
  handwritten_binding::CCursor GetFirstNumber() { return First<NumberMember>(); }
  handwritten_binding::CCursor GetNextNumber(const handwritten_binding::CCursor& cursor) { return Next<NumberMember>(cursor); }
  std::uint64_t GetNumberAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<NumberMember>(cursor); }
  // The parameter is unsigned: an int of -1 converts silently to 18446744073709551615, so check
  // signed values before the call.
  void AddNumber(std::uint64_t value) { Add<NumberMember>(value); }
  void InsertNumberAt(int index, std::uint64_t value) { InsertAt<NumberMember>(index, value); }
  // Both arguments are integers, so swapping them compiles. ReplaceNumberAt(0, 7) means position 0
  // with value 7.
  void ReplaceNumberAt(int index, std::uint64_t value) { ReplaceAt<NumberMember>(index, value); }
  void RemoveNumberAt(int index) { RemoveAt<NumberMember>(index); }
  void RemoveNumber() { RemoveAt<NumberMember>(0); }
  void SetNumber(std::uint64_t value) { Set<NumberMember>(value); }

  // <type>: xsd:string, 0..1
  int GetTypeCount() { return Count<TypeMember>(); }
  bool HasType() { return Has<TypeMember>(); }
  // Reads the <type> child of the route, a free string in the schema, not an enumeration; compare
  // it with care for case and spelling.
  std::string GetType() { return GetAt<TypeMember>(0); }
  std::string GetTypeAt(int index) { return GetAt<TypeMember>(index); }
  handwritten_binding::CCursor GetFirstType() { return First<TypeMember>(); }
  handwritten_binding::CCursor GetNextType(const handwritten_binding::CCursor& cursor) { return Next<TypeMember>(cursor); }
  std::string GetTypeAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<TypeMember>(cursor); }
  void AddType(const std::string& value) { Add<TypeMember>(value); }
  void InsertTypeAt(int index, const std::string& value) { InsertAt<TypeMember>(index, value); }
  void ReplaceTypeAt(int index, const std::string& value) { ReplaceAt<TypeMember>(index, value); }
  void RemoveTypeAt(int index) { RemoveAt<TypeMember>(index); }
  // Removes the child element, which is not the same as SetType with an empty string, a call that
  // supplies a value.
  void RemoveType() { RemoveAt<TypeMember>(0); }
  void SetType(const std::string& value) { Set<TypeMember>(value); }

  // <extensions>: extensionsType, 0..1
  int GetExtensionsCount() { return Count<ExtensionsMember>(); }
  bool HasExtensions() { return Has<ExtensionsMember>(); }
  // The result is an extensionsType, so its content is reached through that class and not through
  // members of the route.
  extensionsType GetExtensions() { return GetAt<ExtensionsMember>(0); }
  extensionsType GetExtensionsAt(int index) { return GetAt<ExtensionsMember>(index); }
  handwritten_binding::CCursor GetFirstExtensions() { return First<ExtensionsMember>(); }
  handwritten_binding::CCursor GetNextExtensions(const handwritten_binding::CCursor& cursor) {
    // Returns the new cursor by value and leaves the caller's const one as it was, so an earlier
    // position can be kept for a second pass.
    return Next<ExtensionsMember>(cursor);
  }
  extensionsType GetExtensionsAtCursor(const handwritten_binding::CCursor& cursor) {
    return AtCursor<ExtensionsMember>(cursor);
  }
  void AddExtensions(extensionsType& extensions) { Add<ExtensionsMember>(extensions); }
  extensionsType AddNewExtensions() { return AddNew<ExtensionsMember>(); }
  void InsertExtensionsAt(int index, extensionsType& extensions) {
    // In the schema's sequence <extensions> comes before the route points. The index given here
    // counts containers only and does not choose a place among the <rtept> elements.
    InsertAt<ExtensionsMember>(index, extensions);
  }
  void ReplaceExtensionsAt(int index, extensionsType& extensions) {
    // Exchanges the container as a whole, so entries to be kept must be in the new object already.
    ReplaceAt<ExtensionsMember>(index, extensions);
  }
  void RemoveExtensionsAt(int index) { RemoveAt<ExtensionsMember>(index); }
  void RemoveExtensions() { RemoveAt<ExtensionsMember>(0); }
  void SetExtensions(extensionsType& extensions) { Set<ExtensionsMember>(extensions); }

  // <rtept>: wptType, 0..*
  int GetRteptCount() { return Count<RteptMember>(); }
  bool HasRtept() { return Has<RteptMember>(); }
  // The first point is the start of the route. Points use wptType, so they offer the same
  // accessors as standalone waypoints.
  wptType GetRtept() { return GetAt<RteptMember>(0); }
  // Valid positions run from 0 to GetRteptCount() - 1. For a route with 5 points the destination
  // is GetRteptAt(4); with a count of 0 there is no last point and the subtraction gives -1.
  wptType GetRteptAt(int index) { return GetAt<RteptMember>(index); }
  handwritten_binding::CCursor GetFirstRtept() { return First<RteptMember>(); }
  // Visits the points in walking order from GetFirstRtept, with no index arithmetic in the caller.
  handwritten_binding::CCursor GetNextRtept(const handwritten_binding::CCursor& cursor) { return Next<RteptMember>(cursor); }
  wptType GetRteptAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<RteptMember>(cursor); }
  void AddRtept(wptType& rtept) { Add<RteptMember>(rtept); }
  // The returned point still needs its lat and lon, which the schema requires of a wptType.
  wptType AddNewRtept() { return AddNew<RteptMember>(); }
  // The order of points is the path itself, so the index matters: to add a stop between the points
  // at 1 and 2, insert at 2, and the old point 2 becomes 3.
  void InsertRteptAt(int index, wptType& rtept) { InsertAt<RteptMember>(index, rtept); }
  void ReplaceRteptAt(int index, wptType& rtept) { ReplaceAt<RteptMember>(index, rtept); }
  // Dropping a point in the middle joins its neighbours directly, and the later points move down
  // by one index.
  void RemoveRteptAt(int index) { RemoveAt<RteptMember>(index); }
  // Takes away the starting point, so the former second point becomes the start; it does not empty
  // the route.
  void RemoveRtept() { RemoveAt<RteptMember>(0); }
  // Accepts one point and no index, so it is not a way to assign a whole list; build a route by
  // adding its points in travel order.
  void SetRtept(wptType& rtept) { Set<RteptMember>(rtept); }
};

}  // namespace gpx_handwritten
