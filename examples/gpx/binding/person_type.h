// personType: the complex type "personType" of gpx.xsd.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "binding/email_type.h"
#include "binding/gpx_schema.h"
#include "binding/link_type.h"

namespace gpx {

// A person or organisation.
class personType : public binding::CTypedNode {
 public:
  using NameMember = GpxElement<"name", binding::xs::String>;
  using EmailMember = GpxElement<"email", emailType>;
  using LinkMember = GpxElement<"link", linkType>;

  // A new personType in the scratch document, to be filled and added to a parent.
  personType() = default;
  // The personType that `node`, found under `parent`, stands for.
  personType(ostrel::CNode& parent, xmldom::IXMLDOMNodePtr node) : CTypedNode(parent, std::move(node)) {}

  // Returns the name of the schema type, which is a fixed literal and so outlives the node; the
  // person's own name comes from GetName.
  std::string_view TypeName() const override { return "personType"; }

  // <name>: xsd:string, 0..1
  int GetNameCount() { return Count<NameMember>(); }
  bool HasName() { return Has<NameMember>(); }
  // Reads index 0, the only position a document that keeps to the 0..1 limit can fill. The string
  // is returned by value, so the caller may change it without touching the node.
  std::string GetName() { return GetAt<NameMember>(0); }
  std::string GetNameAt(int index) { return GetAt<NameMember>(index); }
  binding::CCursor GetFirstName() { return First<NameMember>(); }
  binding::CCursor GetNextName(const binding::CCursor& cursor) { return Next<NameMember>(cursor); }
  std::string GetNameAtCursor(const binding::CCursor& cursor) { return AtCursor<NameMember>(cursor); }
  void AddName(const std::string& value) { Add<NameMember>(value); }
  void InsertNameAt(int index, const std::string& value) { InsertAt<NameMember>(index, value); }
  void ReplaceNameAt(int index, const std::string& value) { ReplaceAt<NameMember>(index, value); }
  void RemoveNameAt(int index) { RemoveAt<NameMember>(index); }
  void RemoveName() { RemoveAt<NameMember>(0); }
  void SetName(const std::string& value) { Set<NameMember>(value); }

  // <email>: emailType, 0..1
  int GetEmailCount() { return Count<EmailMember>(); }
  bool HasEmail() { return Has<EmailMember>(); }
  // The result is an emailType node object rather than text; the parts of the address are reached
  // through that class.
  emailType GetEmail() { return GetAt<EmailMember>(0); }
  emailType GetEmailAt(int index) { return GetAt<EmailMember>(index); }
  binding::CCursor GetFirstEmail() { return First<EmailMember>(); }
  binding::CCursor GetNextEmail(const binding::CCursor& cursor) { return Next<EmailMember>(cursor); }
  emailType GetEmailAtCursor(const binding::CCursor& cursor) { return AtCursor<EmailMember>(cursor); }
  // The parameter is a non-const reference, so a temporary will not compile. Declare an emailType,
  // fill it, then pass it here.
  void AddEmail(emailType& email) { Add<EmailMember>(email); }
  // The other way to add an address: no prepared object is needed, and the emailType to fill is
  // the return value. Discarding that value means looking the element up again with GetEmail or
  // GetEmailAt.
  emailType AddNewEmail() { return AddNew<EmailMember>(); }
  void InsertEmailAt(int index, emailType& email) { InsertAt<EmailMember>(index, email); }
  void ReplaceEmailAt(int index, emailType& email) { ReplaceAt<EmailMember>(index, email); }
  void RemoveEmailAt(int index) { RemoveAt<EmailMember>(index); }
  void RemoveEmail() { RemoveAt<EmailMember>(0); }
  void SetEmail(emailType& email) { Set<EmailMember>(email); }

  // <link>: linkType, 0..1
  int GetLinkCount() { return Count<LinkMember>(); }
  bool HasLink() { return Has<LinkMember>(); }
  // A person has at most one link by the schema, so index 0 covers a valid document; the indexed
  // and cursor methods also reach further links in one that has more.
  linkType GetLink() { return GetAt<LinkMember>(0); }
  linkType GetLinkAt(int index) { return GetAt<LinkMember>(index); }
  binding::CCursor GetFirstLink() { return First<LinkMember>(); }
  // Passes the LinkMember type to Next, so the step is made in terms of <link> elements, not
  // whichever child comes next.
  binding::CCursor GetNextLink(const binding::CCursor& cursor) { return Next<LinkMember>(cursor); }
  linkType GetLinkAtCursor(const binding::CCursor& cursor) { return AtCursor<LinkMember>(cursor); }
  void AddLink(linkType& link) { Add<LinkMember>(link); }
  linkType AddNewLink() { return AddNew<LinkMember>(); }
  void InsertLinkAt(int index, linkType& link) { InsertAt<LinkMember>(index, link); }
  void ReplaceLinkAt(int index, linkType& link) { ReplaceAt<LinkMember>(index, link); }
  void RemoveLinkAt(int index) { RemoveAt<LinkMember>(index); }
  // Names index 0 and nothing else; further links, if present, need their own RemoveLinkAt calls.
  void RemoveLink() { RemoveAt<LinkMember>(0); }
  void SetLink(linkType& link) { Set<LinkMember>(link); }
};

}  // namespace gpx
