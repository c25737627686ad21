// gpxType: the complex type "gpxType" of gpx.xsd.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "gpx_handwritten/extensions_type.h"
#include "gpx_handwritten/gpx_schema.h"
#include "gpx_handwritten/metadata_type.h"
#include "gpx_handwritten/rte_type.h"
#include "gpx_handwritten/trk_type.h"
#include "gpx_handwritten/wpt_type.h"

namespace gpx_handwritten {

// The root of a GPX document: metadata, then waypoints, routes and tracks.
class gpxType : public handwritten_binding::CTypedNode {
 public:
  using VersionMember = GpxAttribute<"version", handwritten_binding::xs::String>;
  using CreatorMember = GpxAttribute<"creator", handwritten_binding::xs::String>;
  using MetadataMember = GpxElement<"metadata", metadataType>;
  using WptMember = GpxElement<"wpt", wptType>;
  using RteMember = GpxElement<"rte", rteType>;
  using TrkMember = GpxElement<"trk", trkType>;
  using ExtensionsMember = GpxElement<"extensions", extensionsType>;

  // A new gpxType in the scratch document, to be filled and added to a parent.
  gpxType() = default;
  // The gpxType that `node`, found under `parent`, stands for.
  gpxType(ostrel::CNode& parent, xmldom::IXMLDOMNodePtr node) : CTypedNode(parent, std::move(node)) {}
  // The document element of `document`.
  explicit gpxType(xmldom::IXMLDOMDocument2Ptr document) : CTypedNode(document) {}

  // The schema's name for the type, which differs from the element's name, gpx.
  std::string_view TypeName() const override { return "gpxType"; }

  // @version: xsd:string, required
  bool HasVersion() { return Has<VersionMember>(); }
  std::string GetVersion() { return GetAt<VersionMember>(0); }
  // GPX 1.1 fixes this attribute to "1.1", while the setter takes any string. CGpxDoc checks a
  // loaded root by namespace and name, not by this value.
  void SetVersion(const std::string& value) { Set<VersionMember>(value); }
  // The schema requires a version, so after this call the root is incomplete until SetVersion is
  // called.
  void RemoveVersion() { RemoveAt<VersionMember>(0); }

  // @creator: xsd:string, required
  bool HasCreator() { return Has<CreatorMember>(); }
  std::string GetCreator() { return GetAt<CreatorMember>(0); }
  // Creator names the software that made the file; a new root needs it set along with the version,
  // as both are required.
  void SetCreator(const std::string& value) { Set<CreatorMember>(value); }
  void RemoveCreator() { RemoveAt<CreatorMember>(0); }

  // <metadata>: metadataType, 0..1
  int GetMetadataCount() { return Count<MetadataMember>(); }
  bool HasMetadata() { return Has<MetadataMember>(); }
  // The same call as GetMetadataAt(0). It returns a node object by value, not a reference to a
  // stored member.
  metadataType GetMetadata() { return GetAt<MetadataMember>(0); }
  metadataType GetMetadataAt(int index) { return GetAt<MetadataMember>(index); }
  handwritten_binding::CCursor GetFirstMetadata() { return First<MetadataMember>(); }
  // Moves a walk on: start with GetFirstMetadata, read with GetMetadataAtCursor, then keep the
  // cursor returned here, since the one passed in is const.
  handwritten_binding::CCursor GetNextMetadata(const handwritten_binding::CCursor& cursor) { return Next<MetadataMember>(cursor); }
  metadataType GetMetadataAtCursor(const handwritten_binding::CCursor& cursor) {
    return AtCursor<MetadataMember>(cursor);
  }
  // Takes a non-const reference, so the caller needs a named metadataType; a temporary does not
  // bind.
  void AddMetadata(metadataType& metadata) { Add<MetadataMember>(metadata); }
  // Needs no object from the caller: the returned metadataType is the one to fill.
  metadataType AddNewMetadata() { return AddNew<MetadataMember>(); }
  void InsertMetadataAt(int index, metadataType& metadata) { InsertAt<MetadataMember>(index, metadata); }
  void ReplaceMetadataAt(int index, metadataType& metadata) { ReplaceAt<MetadataMember>(index, metadata); }
  void RemoveMetadataAt(int index) { RemoveAt<MetadataMember>(index); }
  void RemoveMetadata() { RemoveAt<MetadataMember>(0); }
  void SetMetadata(metadataType& metadata) { Set<MetadataMember>(metadata); }

  // <wpt>: wptType, 0..*
  int GetWptCount() { return Count<WptMember>(); }
  bool HasWpt() { return Has<WptMember>(); }
  // Gives the first waypoint only. For the rest use GetWptAt or a cursor.
  wptType GetWpt() { return GetAt<WptMember>(0); }
  // Zero-based: with three waypoints the indexes are 0, 1 and 2, the last being GetWptCount() - 1.
  wptType GetWptAt(int index) { return GetAt<WptMember>(index); }
  handwritten_binding::CCursor GetFirstWpt() { return First<WptMember>(); }
  handwritten_binding::CCursor GetNextWpt(const handwritten_binding::CCursor& cursor) { return Next<WptMember>(cursor); }
  wptType GetWptAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<WptMember>(cursor); }
  void AddWpt(wptType& wpt) { Add<WptMember>(wpt); }
  wptType AddNewWpt() { return AddNew<WptMember>(); }
  void InsertWptAt(int index, wptType& wpt) { InsertAt<WptMember>(index, wpt); }
  void ReplaceWptAt(int index, wptType& wpt) { ReplaceAt<WptMember>(index, wpt); }
  void RemoveWptAt(int index) { RemoveAt<WptMember>(index); }
  // Removes at index 0 alone, so one call does not clear a list of several waypoints.
  void RemoveWpt() { RemoveAt<WptMember>(0); }
  void SetWpt(wptType& wpt) { Set<WptMember>(wpt); }

  // <rte>: rteType, 0..*
  int GetRteCount() { return Count<RteMember>(); }
  bool HasRte() { return Has<RteMember>(); }
  rteType GetRte() { return GetAt<RteMember>(0); }
  // Counts routes alone, as the member type is RteMember; waypoints and tracks have their own
  // indexes from 0.
  rteType GetRteAt(int index) { return GetAt<RteMember>(index); }
  handwritten_binding::CCursor GetFirstRte() { return First<RteMember>(); }
  // As with waypoints, the next cursor is the return value; dropping it leaves the walk in place.
  handwritten_binding::CCursor GetNextRte(const handwritten_binding::CCursor& cursor) { return Next<RteMember>(cursor); }
  rteType GetRteAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<RteMember>(cursor); }
  void AddRte(rteType& rte) { Add<RteMember>(rte); }
  // Suits a route built in place, while AddRte takes one the caller already holds.
  rteType AddNewRte() { return AddNew<RteMember>(); }
  void InsertRteAt(int index, rteType& rte) { InsertAt<RteMember>(index, rte); }
  // Names the position to replace; SetRte has no index parameter.
  void ReplaceRteAt(int index, rteType& rte) { ReplaceAt<RteMember>(index, rte); }
  void RemoveRteAt(int index) { RemoveAt<RteMember>(index); }
  void RemoveRte() { RemoveAt<RteMember>(0); }
  void SetRte(rteType& rte) { Set<RteMember>(rte); }

  // <trk>: trkType, 0..*
  int GetTrkCount() { return Count<TrkMember>(); }
  bool HasTrk() { return Has<TrkMember>(); }
  trkType GetTrk() { return GetAt<TrkMember>(0); }
  trkType GetTrkAt(int index) { return GetAt<TrkMember>(index); }
  handwritten_binding::CCursor GetFirstTrk() { return First<TrkMember>(); }
  handwritten_binding::CCursor GetNextTrk(const handwritten_binding::CCursor& cursor) { return Next<TrkMember>(cursor); }
  // Reads the track at the cursor without advancing it, as the cursor is const, so a loop must
  // call GetNextTrk itself.
  trkType GetTrkAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<TrkMember>(cursor); }
  void AddTrk(trkType& trk) { Add<TrkMember>(trk); }
  trkType AddNewTrk() { return AddNew<TrkMember>(); }
  void InsertTrkAt(int index, trkType& trk) { InsertAt<TrkMember>(index, trk); }
  void ReplaceTrkAt(int index, trkType& trk) { ReplaceAt<TrkMember>(index, trk); }
  void RemoveTrkAt(int index) { RemoveAt<TrkMember>(index); }
  // Shorthand for RemoveTrkAt(0); use the indexed form for a later track.
  void RemoveTrk() { RemoveAt<TrkMember>(0); }
  void SetTrk(trkType& trk) { Set<TrkMember>(trk); }

  // <extensions>: extensionsType, 0..1
  int GetExtensionsCount() { return Count<ExtensionsMember>(); }
  bool HasExtensions() { return Has<ExtensionsMember>(); }
  // extensionsType derives from CAnyTypeNode and adds no typed getters of its own, so foreign
  // content is read through that base.
  extensionsType GetExtensions() { return GetAt<ExtensionsMember>(0); }
  extensionsType GetExtensionsAt(int index) { return GetAt<ExtensionsMember>(index); }
  handwritten_binding::CCursor GetFirstExtensions() { return First<ExtensionsMember>(); }
  handwritten_binding::CCursor GetNextExtensions(const handwritten_binding::CCursor& cursor) {
    return Next<ExtensionsMember>(cursor);
  }
  extensionsType GetExtensionsAtCursor(const handwritten_binding::CCursor& cursor) {
    return AtCursor<ExtensionsMember>(cursor);
  }
  // The schema puts extensions last and allows one, which may hold many foreign elements; further
  // content goes inside the existing one rather than in a second.
  void AddExtensions(extensionsType& extensions) { Add<ExtensionsMember>(extensions); }
  extensionsType AddNewExtensions() { return AddNew<ExtensionsMember>(); }
  void InsertExtensionsAt(int index, extensionsType& extensions) {
    InsertAt<ExtensionsMember>(index, extensions);
  }
  void ReplaceExtensionsAt(int index, extensionsType& extensions) {
    ReplaceAt<ExtensionsMember>(index, extensions);
  }
  void RemoveExtensionsAt(int index) { RemoveAt<ExtensionsMember>(index); }
  // The whole extensions element goes, not a single entry in it.
  void RemoveExtensions() { RemoveAt<ExtensionsMember>(0); }
  void SetExtensions(extensionsType& extensions) { Set<ExtensionsMember>(extensions); }
};

}  // namespace gpx_handwritten
