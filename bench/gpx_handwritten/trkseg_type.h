// trksegType: the complex type "trksegType" of gpx.xsd.
#pragma once

#include <string_view>
#include <utility>

#include "gpx_handwritten/extensions_type.h"
#include "gpx_handwritten/gpx_schema.h"
#include "gpx_handwritten/wpt_type.h"

namespace gpx_handwritten {

// A track segment: a list of track points that are logically connected in order.
class trksegType : public handwritten_binding::CTypedNode {
 public:
  using TrkptMember = GpxElement<"trkpt", wptType>;
  using ExtensionsMember = GpxElement<"extensions", extensionsType>;

  // A new trksegType in the scratch document, to be filled and added to a parent.
  trksegType() = default;
  // The trksegType that `node`, found under `parent`, stands for.
  trksegType(ostrel::CNode& parent, xmldom::IXMLDOMNodePtr node) : CTypedNode(parent, std::move(node)) {}

  // The view refers to a string literal, so it stays valid after the object is gone.
  std::string_view TypeName() const override { return "trksegType"; }

  // <trkpt>: wptType, 0..*
  int GetTrkptCount() { return Count<TrkptMember>(); }
  bool HasTrkpt() { return Has<TrkptMember>(); }
  // Reads the first point, like GetTrkptAt(0). The result wraps a node rather than plain values,
  // so the point's setters act on that node.
  wptType GetTrkpt() { return GetAt<TrkptMember>(0); }
  wptType GetTrkptAt(int index) { return GetAt<TrkptMember>(index); }
  handwritten_binding::CCursor GetFirstTrkpt() { return First<TrkptMember>(); }
  // The cursor comes in as const and the next position is the return value, so a loop must assign
  // the result or it stays on the same point.
  handwritten_binding::CCursor GetNextTrkpt(const handwritten_binding::CCursor& cursor) { return Next<TrkptMember>(cursor); }
  wptType GetTrkptAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<TrkptMember>(cursor); }
  // The non-const reference needs a named wptType: a temporary does not bind to it.
  void AddTrkpt(wptType& trkpt) { Add<TrkptMember>(trkpt); }
  // Makes the point and hands it back to be filled, which saves building one in the scratch
  // document and passing it to AddTrkpt.
  wptType AddNewTrkpt() { return AddNew<TrkptMember>(); }
  void InsertTrkptAt(int index, wptType& trkpt) { InsertAt<TrkptMember>(index, trkpt); }
  void ReplaceTrkptAt(int index, wptType& trkpt) { ReplaceAt<TrkptMember>(index, trkpt); }
  void RemoveTrkptAt(int index) { RemoveAt<TrkptMember>(index); }
  // Takes away the first point and no more: of three points, two remain.
  void RemoveTrkpt() { RemoveAt<TrkptMember>(0); }
  void SetTrkpt(wptType& trkpt) { Set<TrkptMember>(trkpt); }

  // <extensions>: extensionsType, 0..1
  int GetExtensionsCount() { return Count<ExtensionsMember>(); }
  bool HasExtensions() { return Has<ExtensionsMember>(); }
  // The element is optional, so ask HasExtensions first.
  extensionsType GetExtensions() { return GetAt<ExtensionsMember>(0); }
  extensionsType GetExtensionsAt(int index) { return GetAt<ExtensionsMember>(index); }
  handwritten_binding::CCursor GetFirstExtensions() { return First<ExtensionsMember>(); }
  handwritten_binding::CCursor GetNextExtensions(const handwritten_binding::CCursor& cursor) {
    return Next<ExtensionsMember>(cursor);
  }
  extensionsType GetExtensionsAtCursor(const handwritten_binding::CCursor& cursor) {
    return AtCursor<ExtensionsMember>(cursor);
  }
  // The schema allows one <extensions> per segment. This method makes no count check of its own
  // before it forwards.
  void AddExtensions(extensionsType& extensions) { Add<ExtensionsMember>(extensions); }
  extensionsType AddNewExtensions() { return AddNew<ExtensionsMember>(); }
  void InsertExtensionsAt(int index, extensionsType& extensions) {
    InsertAt<ExtensionsMember>(index, extensions);
  }
  void ReplaceExtensionsAt(int index, extensionsType& extensions) {
    ReplaceAt<ExtensionsMember>(index, extensions);
  }
  void RemoveExtensionsAt(int index) { RemoveAt<ExtensionsMember>(index); }
  void RemoveExtensions() { RemoveAt<ExtensionsMember>(0); }
  void SetExtensions(extensionsType& extensions) { Set<ExtensionsMember>(extensions); }
};

}  // namespace gpx_handwritten
