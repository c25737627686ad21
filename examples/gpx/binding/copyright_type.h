// copyrightType: the complex type "copyrightType" of gpx.xsd.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "binding/gpx_schema.h"

namespace gpx {

// Information about the copyright holder and any license governing use of the file.
class copyrightType : public binding::CTypedNode {
 public:
  using AuthorMember = GpxAttribute<"author", binding::xs::String>;
  using YearMember = GpxElement<"year", binding::xs::GYear>;
  using LicenseMember = GpxElement<"license", binding::xs::AnyURI>;

  // A new copyrightType in the scratch document, to be filled and added to a parent.
  copyrightType() = default;
  // The copyrightType that `node`, found under `parent`, stands for.
  copyrightType(ostrel::CNode& parent, xmldom::IXMLDOMNodePtr node) : CTypedNode(parent, std::move(node)) {}

  // The view refers to a string literal, so it stays valid for the whole run of the program, even
  // after this node object is gone.
  std::string_view TypeName() const override { return "copyrightType"; }

  // @author: xsd:string, required
  bool HasAuthor() { return Has<AuthorMember>(); }
  // An XML element cannot carry the same attribute twice, so 0 is the one index that can apply,
  // and the author has no counted, indexed or cursor methods.
  std::string GetAuthor() { return GetAt<AuthorMember>(0); }
  void SetAuthor(const std::string& value) { Set<AuthorMember>(value); }
  // The schema requires the attribute, so after this call the element is not valid again until
  // SetAuthor gives it a value.
  void RemoveAuthor() { RemoveAt<AuthorMember>(0); }

  // <year>: xsd:gYear, 0..1
  int GetYearCount() { return Count<YearMember>(); }
  bool HasYear() { return Has<YearMember>(); }
  // Same lookup as GetYearAt(0), because indexes start at 0. Where the element may be absent, ask
  // HasYear first.
  binding::CGYear GetYear() { return GetAt<YearMember>(0); }
  binding::CGYear GetYearAt(int index) { return GetAt<YearMember>(index); }
  binding::CCursor GetFirstYear() { return First<YearMember>(); }
  // The cursor passed in is const and the following one is the return value, so a loop has to
  // store it: start with GetFirstYear, read through GetYearAtCursor, then assign the result of
  // GetNextYear.
  binding::CCursor GetNextYear(const binding::CCursor& cursor) { return Next<YearMember>(cursor); }
  binding::CGYear GetYearAtCursor(const binding::CCursor& cursor) { return AtCursor<YearMember>(cursor); }
  void AddYear(const binding::CGYear& value) { Add<YearMember>(value); }
  void InsertYearAt(int index, const binding::CGYear& value) { InsertAt<YearMember>(index, value); }
  void ReplaceYearAt(int index, const binding::CGYear& value) { ReplaceAt<YearMember>(index, value); }
  void RemoveYearAt(int index) { RemoveAt<YearMember>(index); }
  void RemoveYear() { RemoveAt<YearMember>(0); }
  void SetYear(const binding::CGYear& value) { Set<YearMember>(value); }

  // <license>: xsd:anyURI, 0..1
  int GetLicenseCount() { return Count<LicenseMember>(); }
  bool HasLicense() { return Has<LicenseMember>(); }
  // The URI is handed over as a plain string; this method does not split it up or resolve it.
  std::string GetLicense() { return GetAt<LicenseMember>(0); }
  std::string GetLicenseAt(int index) { return GetAt<LicenseMember>(index); }
  binding::CCursor GetFirstLicense() { return First<LicenseMember>(); }
  // CCursor does not record its member in its C++ type, so the compiler would also accept one from
  // GetFirstYear here. Keep a cursor with the methods of the element it came from.
  binding::CCursor GetNextLicense(const binding::CCursor& cursor) { return Next<LicenseMember>(cursor); }
  std::string GetLicenseAtCursor(const binding::CCursor& cursor) { return AtCursor<LicenseMember>(cursor); }
  void AddLicense(const std::string& value) { Add<LicenseMember>(value); }
  void InsertLicenseAt(int index, const std::string& value) { InsertAt<LicenseMember>(index, value); }
  void ReplaceLicenseAt(int index, const std::string& value) { ReplaceAt<LicenseMember>(index, value); }
  void RemoveLicenseAt(int index) { RemoveAt<LicenseMember>(index); }
  void RemoveLicense() { RemoveAt<LicenseMember>(0); }
  void SetLicense(const std::string& value) { Set<LicenseMember>(value); }
};

}  // namespace gpx
