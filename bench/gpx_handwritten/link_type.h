// linkType: the complex type "linkType" of gpx.xsd.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "gpx_handwritten/gpx_schema.h"

namespace gpx_handwritten {

// A link to an external resource (web page, photo, video clip) with more information.
class linkType : public handwritten_binding::CTypedNode {
 public:
  using HrefMember = GpxAttribute<"href", handwritten_binding::xs::AnyURI>;
  using TextMember = GpxElement<"text", handwritten_binding::xs::String>;
  using TypeMember = GpxElement<"type", handwritten_binding::xs::String>;

  // A new linkType in the scratch document, to be filled and added to a parent.
  linkType() = default;
  // The linkType that `node`, found under `parent`, stands for.
  linkType(ostrel::CNode& parent, xmldom::IXMLDOMNodePtr node) : CTypedNode(parent, std::move(node)) {}

  // The view refers to a string literal, so it stays valid after the object is gone. It names the
  // schema type and has nothing to do with the <type> child, which GetType reads.
  std::string_view TypeName() const override { return "linkType"; }

  // @href: xsd:anyURI, required
  bool HasHref() { return Has<HrefMember>(); }
  // An attribute can occur at most once on an element, so index 0 is its sole position and this
  // group has no count, index or cursor calls.
  std::string GetHref() { return GetAt<HrefMember>(0); }
  void SetHref(const std::string& value) { Set<HrefMember>(value); }
  // The schema requires href, so a link left without it is not valid GPX until SetHref is called
  // again.
  void RemoveHref() { RemoveAt<HrefMember>(0); }

  // <text>: xsd:string, 0..1
  int GetTextCount() { return Count<TextMember>(); }
  bool HasText() { return Has<TextMember>(); }
  std::string GetText() { return GetAt<TextMember>(0); }
  // Indexes start at 0: GetTextAt(0) makes the same request as GetText. The schema allows one
  // <text>, so a higher index matters just for a document that breaks that limit.
  std::string GetTextAt(int index) { return GetAt<TextMember>(index); }
  handwritten_binding::CCursor GetFirstText() { return First<TextMember>(); }
  // A walk starts with GetFirstText, reads with GetTextAtCursor and steps with the cursor returned
  // here. The cursor passed in is const and is not advanced in place.
  handwritten_binding::CCursor GetNextText(const handwritten_binding::CCursor& cursor) { return Next<TextMember>(cursor); }
  std::string GetTextAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<TextMember>(cursor); }
  void AddText(const std::string& value) { Add<TextMember>(value); }
  void InsertTextAt(int index, const std::string& value) { InsertAt<TextMember>(index, value); }
  void ReplaceTextAt(int index, const std::string& value) { ReplaceAt<TextMember>(index, value); }
  void RemoveTextAt(int index) { RemoveAt<TextMember>(index); }
  void RemoveText() { RemoveAt<TextMember>(0); }
  void SetText(const std::string& value) { Set<TextMember>(value); }

  // <type>: xsd:string, 0..1
  int GetTypeCount() { return Count<TypeMember>(); }
  bool HasType() { return Has<TypeMember>(); }
  // The string is returned by value, so editing it leaves the element as it was; SetType writes a
  // new value.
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
  void SetType(const std::string& value) { Set<TypeMember>(value); }
};

}  // namespace gpx_handwritten
