// personType: the complex type "personType" of gpx.xsd.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "gpx_handwritten/email_type.h"
#include "gpx_handwritten/gpx_schema.h"
#include "gpx_handwritten/link_type.h"

namespace gpx_handwritten {

// A person or organisation.
class personType : public handwritten_binding::CTypedNode {
 public:
  using NameMember = GpxElement<"name", handwritten_binding::xs::String>;
  using EmailMember = GpxElement<"email", emailType>;
  using LinkMember = GpxElement<"link", linkType>;

  // A new personType in the scratch document, to be filled and added to a parent.
  personType() = default;
  // The personType that `node`, found under `parent`, stands for.
  personType(ostrel::CNode& parent, xmldom::IXMLDOMNodePtr node) : CTypedNode(parent, std::move(node)) {}

  // Gives the name of the schema type, which stays the same whether the person sits under <author>
  // or elsewhere; the element name is held by the parent's member alias.
  std::string_view TypeName() const override { return "personType"; }

  // <name>: xsd:string, 0..1
  int GetNameCount() { return Count<NameMember>(); }
  bool HasName() { return Has<NameMember>(); }
  // This is the person's own name. NameMember is declared separately in each class, so the same
  // alias name in metadataType refers to that class's child.
  std::string GetName() { return GetAt<NameMember>(0); }
  std::string GetNameAt(int index) { return GetAt<NameMember>(index); }
  handwritten_binding::CCursor GetFirstName() { return First<NameMember>(); }
  handwritten_binding::CCursor GetNextName(const handwritten_binding::CCursor& cursor) { return Next<NameMember>(cursor); }
  // Reads without moving: the cursor is const, so the same one can go to GetNextName afterwards.
  std::string GetNameAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<NameMember>(cursor); }
  void AddName(const std::string& value) { Add<NameMember>(value); }
  void InsertNameAt(int index, const std::string& value) { InsertAt<NameMember>(index, value); }
  void ReplaceNameAt(int index, const std::string& value) { ReplaceAt<NameMember>(index, value); }
  void RemoveNameAt(int index) { RemoveAt<NameMember>(index); }
  void RemoveName() { RemoveAt<NameMember>(0); }
  void SetName(const std::string& value) { Set<NameMember>(value); }

  // <email>: emailType, 0..1
  int GetEmailCount() { return Count<EmailMember>(); }
  bool HasEmail() { return Has<EmailMember>(); }
  emailType GetEmail() { return GetAt<EmailMember>(0); }
  emailType GetEmailAt(int index) { return GetAt<EmailMember>(index); }
  handwritten_binding::CCursor GetFirstEmail() { return First<EmailMember>(); }
  handwritten_binding::CCursor GetNextEmail(const handwritten_binding::CCursor& cursor) { return Next<EmailMember>(cursor); }
  emailType GetEmailAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<EmailMember>(cursor); }
  void AddEmail(emailType& email) { Add<EmailMember>(email); }
  // Useful when no emailType exists yet: the returned object is filled after the call, and both of
  // its schema attributes are required.
  emailType AddNewEmail() { return AddNew<EmailMember>(); }
  void InsertEmailAt(int index, emailType& email) { InsertAt<EmailMember>(index, email); }
  void ReplaceEmailAt(int index, emailType& email) { ReplaceAt<EmailMember>(index, email); }
  void RemoveEmailAt(int index) { RemoveAt<EmailMember>(index); }
  // Works on the <email> child only; the person's <name> and <link> are separate members and keep
  // their values.
  void RemoveEmail() { RemoveAt<EmailMember>(0); }
  void SetEmail(emailType& email) { Set<EmailMember>(email); }

  // <link>: linkType, 0..1
  int GetLinkCount() { return Count<LinkMember>(); }
  bool HasLink() { return Has<LinkMember>(); }
  // A person may have one link at most, whereas metadataType allows any number under the same
  // element name. In a valid document this call therefore reaches the person's whole link content.
  linkType GetLink() { return GetAt<LinkMember>(0); }
  linkType GetLinkAt(int index) { return GetAt<LinkMember>(index); }
  handwritten_binding::CCursor GetFirstLink() { return First<LinkMember>(); }
  handwritten_binding::CCursor GetNextLink(const handwritten_binding::CCursor& cursor) { return Next<LinkMember>(cursor); }
  linkType GetLinkAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<LinkMember>(cursor); }
  // With HasLink already true, a further link would exceed the 0..1 limit, although the same call
  // on metadataType would be within its rules. Pass a named linkType, since a temporary does not
  // bind to the reference.
  void AddLink(linkType& link) { Add<LinkMember>(link); }
  linkType AddNewLink() { return AddNew<LinkMember>(); }
  void InsertLinkAt(int index, linkType& link) { InsertAt<LinkMember>(index, link); }
  void ReplaceLinkAt(int index, linkType& link) { ReplaceAt<LinkMember>(index, link); }
  // In a valid document 0 is the one index that can be present, which makes this the same request
  // as RemoveLink.
  void RemoveLinkAt(int index) { RemoveAt<LinkMember>(index); }
  void RemoveLink() { RemoveAt<LinkMember>(0); }
  void SetLink(linkType& link) { Set<LinkMember>(link); }
};

}  // namespace gpx_handwritten
