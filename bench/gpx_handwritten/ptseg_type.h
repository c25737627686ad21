// ptsegType: the complex type "ptsegType" of gpx.xsd.
#pragma once

#include <string_view>
#include <utility>

#include "gpx_handwritten/gpx_schema.h"
#include "gpx_handwritten/pt_type.h"

namespace gpx_handwritten {

// An ordered sequence of points (for polygons or polylines).
class ptsegType : public handwritten_binding::CTypedNode {
 public:
  using PtMember = GpxElement<"pt", ptType>;

  // A new ptsegType in the scratch document, to be filled and added to a parent.
  ptsegType() = default;
  // The ptsegType that `node`, found under `parent`, stands for.
  ptsegType(ostrel::CNode& parent, xmldom::IXMLDOMNodePtr node) : CTypedNode(parent, std::move(node)) {}

  std::string_view TypeName() const override { return "ptsegType"; }

  // <pt>: ptType, 0..*
  int GetPtCount() { return Count<PtMember>(); }
  bool HasPt() { return Has<PtMember>(); }
  ptType GetPt() { return GetAt<PtMember>(0); }
  ptType GetPtAt(int index) { return GetAt<PtMember>(index); }
  handwritten_binding::CCursor GetFirstPt() { return First<PtMember>(); }
  handwritten_binding::CCursor GetNextPt(const handwritten_binding::CCursor& cursor) { return Next<PtMember>(cursor); }
  ptType GetPtAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<PtMember>(cursor); }
  void AddPt(ptType& pt) { Add<PtMember>(pt); }
  ptType AddNewPt() { return AddNew<PtMember>(); }
  void InsertPtAt(int index, ptType& pt) { InsertAt<PtMember>(index, pt); }
  void ReplacePtAt(int index, ptType& pt) { ReplaceAt<PtMember>(index, pt); }
  void RemovePtAt(int index) { RemoveAt<PtMember>(index); }
  void RemovePt() { RemoveAt<PtMember>(0); }
  void SetPt(ptType& pt) { Set<PtMember>(pt); }
};

}  // namespace gpx_handwritten
