// copyrightType: the complex type "copyrightType" of gpx.xsd.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "gpx_handwritten/gpx_schema.h"

namespace gpx_handwritten {

// Information about the copyright holder and any license governing use of the file.
class copyrightType : public handwritten_binding::CTypedNode {
 public:
  using AuthorMember = GpxAttribute<"author", handwritten_binding::xs::String>;
  using YearMember = GpxElement<"year", handwritten_binding::xs::GYear>;
  using LicenseMember = GpxElement<"license", handwritten_binding::xs::AnyURI>;

  // A new copyrightType in the scratch document, to be filled and added to a parent.
  copyrightType() = default;
  // The copyrightType that `node`, found under `parent`, stands for.
  copyrightType(ostrel::CNode& parent, xmldom::IXMLDOMNodePtr node) : CTypedNode(parent, std::move(node)) {}

  // The schema's own spelling of the type name.
  std::string_view TypeName() const override { return "copyrightType"; }

  // @author: xsd:string, required
  bool HasAuthor() { return Has<AuthorMember>(); }
  // Attributes share the indexed GetAt with elements. An element carries an attribute at most
  // once, so 0 is its only index.
  std::string GetAuthor() { return GetAt<AuthorMember>(0); }
  void SetAuthor(const std::string& value) { Set<AuthorMember>(value); }
  // The schema requires the author, so the element is incomplete until SetAuthor gives it one
  // again.
  void RemoveAuthor() { RemoveAt<AuthorMember>(0); }

  // <year>: xsd:gYear, 0..1
  int GetYearCount() { return Count<YearMember>(); }
  bool HasYear() { return Has<YearMember>(); }
  // The same call as GetYearAt(0). CGYear keeps the text, so a time zone written after the year is
  // still there in Text().
  handwritten_binding::CGYear GetYear() { return GetAt<YearMember>(0); }
  handwritten_binding::CGYear GetYearAt(int index) { return GetAt<YearMember>(index); }
  handwritten_binding::CCursor GetFirstYear() { return First<YearMember>(); }
  // The cursor passed in is const and stays as it was; a walk goes on from the returned one:
  // cursor = GetNextYear(cursor).
  handwritten_binding::CCursor GetNextYear(const handwritten_binding::CCursor& cursor) { return Next<YearMember>(cursor); }
  handwritten_binding::CGYear GetYearAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<YearMember>(cursor); }
  // A CGYear comes only from Parse or FromYear, so the value given here has passed the gYear rules
  // and is never year 0.
  void AddYear(const handwritten_binding::CGYear& value) { Add<YearMember>(value); }
  void InsertYearAt(int index, const handwritten_binding::CGYear& value) { InsertAt<YearMember>(index, value); }
  void ReplaceYearAt(int index, const handwritten_binding::CGYear& value) { ReplaceAt<YearMember>(index, value); }
  void RemoveYearAt(int index) { RemoveAt<YearMember>(index); }
  // Passes index 0 alone; RemoveYearAt takes any other position.
  void RemoveYear() { RemoveAt<YearMember>(0); }
  void SetYear(const handwritten_binding::CGYear& value) { Set<YearMember>(value); }

  // <license>: xsd:anyURI, 0..1
  int GetLicenseCount() { return Count<LicenseMember>(); }
  bool HasLicense() { return Has<LicenseMember>(); }
  // The URI is handed over as a plain string, with no class of its own as the year has.
  std::string GetLicense() { return GetAt<LicenseMember>(0); }
  std::string GetLicenseAt(int index) { return GetAt<LicenseMember>(index); }
  handwritten_binding::CCursor GetFirstLicense() { return First<LicenseMember>(); }
  handwritten_binding::CCursor GetNextLicense(const handwritten_binding::CCursor& cursor) { return Next<LicenseMember>(cursor); }
  std::string GetLicenseAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<LicenseMember>(cursor); }
  // Takes the value without a position. The schema allows one license, so HasLicense tells
  // beforehand whether the place is taken.
  void AddLicense(const std::string& value) { Add<LicenseMember>(value); }
  void InsertLicenseAt(int index, const std::string& value) { InsertAt<LicenseMember>(index, value); }
  void ReplaceLicenseAt(int index, const std::string& value) { ReplaceAt<LicenseMember>(index, value); }
  void RemoveLicenseAt(int index) { RemoveAt<LicenseMember>(index); }
  void RemoveLicense() { RemoveAt<LicenseMember>(0); }
  void SetLicense(const std::string& value) { Set<LicenseMember>(value); }
};

}  // namespace gpx_handwritten
