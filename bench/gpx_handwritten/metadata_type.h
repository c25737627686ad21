// metadataType: the complex type "metadataType" of gpx.xsd.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "gpx_handwritten/bounds_type.h"
#include "gpx_handwritten/copyright_type.h"
#include "gpx_handwritten/extensions_type.h"
#include "gpx_handwritten/gpx_schema.h"
#include "gpx_handwritten/link_type.h"
#include "gpx_handwritten/person_type.h"

namespace gpx_handwritten {

// Information about the GPX file, author, and copyright restrictions.
class metadataType : public handwritten_binding::CTypedNode {
 public:
  using NameMember = GpxElement<"name", handwritten_binding::xs::String>;
  using DescMember = GpxElement<"desc", handwritten_binding::xs::String>;
  using AuthorMember = GpxElement<"author", personType>;
  using CopyrightMember = GpxElement<"copyright", copyrightType>;
  using LinkMember = GpxElement<"link", linkType>;
  using TimeMember = GpxElement<"time", handwritten_binding::xs::DateTime>;
  using KeywordsMember = GpxElement<"keywords", handwritten_binding::xs::String>;
  using BoundsMember = GpxElement<"bounds", boundsType>;
  using ExtensionsMember = GpxElement<"extensions", extensionsType>;

  // A new metadataType in the scratch document, to be filled and added to a parent.
  metadataType() = default;
  // The metadataType that `node`, found under `parent`, stands for.
  metadataType(ostrel::CNode& parent, xmldom::IXMLDOMNodePtr node) : CTypedNode(parent, std::move(node)) {}

  // Overriding the virtual lets code that holds a plain CTypedNode reference learn which schema
  // type it has.
  std::string_view TypeName() const override { return "metadataType"; }

  // <name>: xsd:string, 0..1
  int GetNameCount() { return Count<NameMember>(); }
  bool HasName() { return Has<NameMember>(); }
  // Asks for position 0 only. If a document holds several <name> elements, the later ones are
  // reached through GetNameAt or the cursor calls.
  std::string GetName() { return GetAt<NameMember>(0); }
  std::string GetNameAt(int index) { return GetAt<NameMember>(index); }
  handwritten_binding::CCursor GetFirstName() { return First<NameMember>(); }
  // The next position comes back as a new value, so a loop must store it, as in cursor =
  // GetNextName(cursor). Dropping the result leaves the loop on the same element.
  handwritten_binding::CCursor GetNextName(const handwritten_binding::CCursor& cursor) { return Next<NameMember>(cursor); }
  std::string GetNameAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<NameMember>(cursor); }
  // The schema allows one <name> here, so check HasName first: adding to metadata that already has
  // one would take the count to two.
  void AddName(const std::string& value) { Add<NameMember>(value); }
  void InsertNameAt(int index, const std::string& value) { InsertAt<NameMember>(index, value); }
  void ReplaceNameAt(int index, const std::string& value) { ReplaceAt<NameMember>(index, value); }
  void RemoveNameAt(int index) { RemoveAt<NameMember>(index); }
  void RemoveName() { RemoveAt<NameMember>(0); }
  void SetName(const std::string& value) { Set<NameMember>(value); }

  // <desc>: xsd:string, 0..1
  int GetDescCount() { return Count<DescMember>(); }
  bool HasDesc() { return Has<DescMember>(); }
  // An empty <desc> and a missing one are different states of the document; HasDesc asks about the
  // element itself, whatever its text is.
  std::string GetDesc() { return GetAt<DescMember>(0); }
  std::string GetDescAt(int index) { return GetAt<DescMember>(index); }
  handwritten_binding::CCursor GetFirstDesc() { return First<DescMember>(); }
  handwritten_binding::CCursor GetNextDesc(const handwritten_binding::CCursor& cursor) { return Next<DescMember>(cursor); }
  std::string GetDescAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<DescMember>(cursor); }
  void AddDesc(const std::string& value) { Add<DescMember>(value); }
  void InsertDescAt(int index, const std::string& value) { InsertAt<DescMember>(index, value); }
  void ReplaceDescAt(int index, const std::string& value) { ReplaceAt<DescMember>(index, value); }
  void RemoveDescAt(int index) { RemoveAt<DescMember>(index); }
  // Takes out one position per call, the same request as RemoveDescAt(0).
  void RemoveDesc() { RemoveAt<DescMember>(0); }
  void SetDesc(const std::string& value) { Set<DescMember>(value); }

  // <author>: personType, 0..1
  int GetAuthorCount() { return Count<AuthorMember>(); }
  bool HasAuthor() { return Has<AuthorMember>(); }
  // The result is a personType, so reading goes on with its own members: GetAuthor().GetName()
  // reads the <name> under <author>, while GetName() on this object reads the name of the
  // metadata.
  personType GetAuthor() { return GetAt<AuthorMember>(0); }
  personType GetAuthorAt(int index) { return GetAt<AuthorMember>(index); }
  handwritten_binding::CCursor GetFirstAuthor() { return First<AuthorMember>(); }
  handwritten_binding::CCursor GetNextAuthor(const handwritten_binding::CCursor& cursor) { return Next<AuthorMember>(cursor); }
  personType GetAuthorAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<AuthorMember>(cursor); }
  // The non-const reference needs a named object; standard C++ does not bind a temporary such as
  // personType() to it. Build the author in a variable first, or start from AddNewAuthor.
  void AddAuthor(personType& author) { Add<AuthorMember>(author); }
  // Takes no argument and returns the personType, so its name, email and link are set after the
  // call. With AddAuthor the object exists beforehand and can be filled first.
  personType AddNewAuthor() { return AddNew<AuthorMember>(); }
  void InsertAuthorAt(int index, personType& author) { InsertAt<AuthorMember>(index, author); }
  void ReplaceAuthorAt(int index, personType& author) { ReplaceAt<AuthorMember>(index, author); }
  void RemoveAuthorAt(int index) { RemoveAt<AuthorMember>(index); }
  void RemoveAuthor() { RemoveAt<AuthorMember>(0); }
  void SetAuthor(personType& author) { Set<AuthorMember>(author); }

  // <copyright>: copyrightType, 0..1
  int GetCopyrightCount() { return Count<CopyrightMember>(); }
  bool HasCopyright() { return Has<CopyrightMember>(); }
  copyrightType GetCopyright() { return GetAt<CopyrightMember>(0); }
  copyrightType GetCopyrightAt(int index) { return GetAt<CopyrightMember>(index); }
  handwritten_binding::CCursor GetFirstCopyright() { return First<CopyrightMember>(); }
  handwritten_binding::CCursor GetNextCopyright(const handwritten_binding::CCursor& cursor) { return Next<CopyrightMember>(cursor); }
  copyrightType GetCopyrightAtCursor(const handwritten_binding::CCursor& cursor) {
    // The member alias fixes the result type at compile time, so the cursor itself carries no
    // static hint of which element it belongs to. Pass one obtained from GetFirstCopyright or
    // GetNextCopyright, not from another group.
    return AtCursor<CopyrightMember>(cursor);
  }
  void AddCopyright(copyrightType& copyright) { Add<CopyrightMember>(copyright); }
  copyrightType AddNewCopyright() { return AddNew<CopyrightMember>(); }
  void InsertCopyrightAt(int index, copyrightType& copyright) { InsertAt<CopyrightMember>(index, copyright); }
  void ReplaceCopyrightAt(int index, copyrightType& copyright) {
    // The index comes first and the new object second, the same order as in InsertCopyrightAt.
    ReplaceAt<CopyrightMember>(index, copyright);
  }
  void RemoveCopyrightAt(int index) { RemoveAt<CopyrightMember>(index); }
  void RemoveCopyright() { RemoveAt<CopyrightMember>(0); }
  void SetCopyright(copyrightType& copyright) { Set<CopyrightMember>(copyright); }

  // <link>: linkType, 0..*
  int GetLinkCount() { return Count<LinkMember>(); }
  bool HasLink() { return Has<LinkMember>(); }
  linkType GetLink() { return GetAt<LinkMember>(0); }
  // Links may repeat, so the index has real use here. With GetLinkCount() at 3 the positions are
  // 0, 1 and 2, and GetLinkAt(2) is the last link.
  linkType GetLinkAt(int index) { return GetAt<LinkMember>(index); }
  // Starts a walk over the links in which no index has to be kept. Test HasLink first, since
  // metadata may have no link at all.
  handwritten_binding::CCursor GetFirstLink() { return First<LinkMember>(); }
  handwritten_binding::CCursor GetNextLink(const handwritten_binding::CCursor& cursor) { return Next<LinkMember>(cursor); }
  linkType GetLinkAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<LinkMember>(cursor); }
  void AddLink(linkType& link) { Add<LinkMember>(link); }
  linkType AddNewLink() { return AddNew<LinkMember>(); }
  // Inserting raises the number of links by one, while ReplaceLinkAt keeps it. With links A and B,
  // inserting C at 1 is meant to give A, C, B, and replacing at 1 to give A, C.
  void InsertLinkAt(int index, linkType& link) { InsertAt<LinkMember>(index, link); }
  void ReplaceLinkAt(int index, linkType& link) { ReplaceAt<LinkMember>(index, link); }
  // Links behind the removed one move down a place: of A, B, C, removing index 0 leaves B at 0 and
  // C at 1. A loop that removes several by index should therefore run from the highest index down.
  void RemoveLinkAt(int index) { RemoveAt<LinkMember>(index); }
  // Removes the link at index 0, not the whole list. Clearing three links takes three calls, for
  // example while HasLink() is true.
  void RemoveLink() { RemoveAt<LinkMember>(0); }
  void SetLink(linkType& link) { Set<LinkMember>(link); }

  // <time>: xsd:dateTime, 0..1
  int GetTimeCount() { return Count<TimeMember>(); }
  bool HasTime() { return Has<TimeMember>(); }
  // The value is a CDateTime rather than the element's text, because TimeMember is declared with
  // xs::DateTime; that alias is what ties <time> to its value type.
  handwritten_binding::CDateTime GetTime() { return GetAt<TimeMember>(0); }
  handwritten_binding::CDateTime GetTimeAt(int index) { return GetAt<TimeMember>(index); }
  handwritten_binding::CCursor GetFirstTime() { return First<TimeMember>(); }
  handwritten_binding::CCursor GetNextTime(const handwritten_binding::CCursor& cursor) { return Next<TimeMember>(cursor); }
  handwritten_binding::CDateTime GetTimeAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<TimeMember>(cursor); }
  // The parameter is a const reference, so a temporary CDateTime can be passed directly, unlike
  // the element types above that need a named object.
  void AddTime(const handwritten_binding::CDateTime& value) { Add<TimeMember>(value); }
  void InsertTimeAt(int index, const handwritten_binding::CDateTime& value) { InsertAt<TimeMember>(index, value); }
  void ReplaceTimeAt(int index, const handwritten_binding::CDateTime& value) { ReplaceAt<TimeMember>(index, value); }
  void RemoveTimeAt(int index) { RemoveAt<TimeMember>(index); }
  void RemoveTime() { RemoveAt<TimeMember>(0); }
  void SetTime(const handwritten_binding::CDateTime& value) { Set<TimeMember>(value); }

  // <keywords>: xsd:string, 0..1
  int GetKeywordsCount() { return Count<KeywordsMember>(); }
  bool HasKeywords() { return Has<KeywordsMember>(); }
  // The keywords share one string in one element. For the text "hiking, alps, summer" the count is
  // 1, not 3, and splitting at the commas is left to the caller.
  std::string GetKeywords() { return GetAt<KeywordsMember>(0); }
  std::string GetKeywordsAt(int index) { return GetAt<KeywordsMember>(index); }
  handwritten_binding::CCursor GetFirstKeywords() { return First<KeywordsMember>(); }
  handwritten_binding::CCursor GetNextKeywords(const handwritten_binding::CCursor& cursor) { return Next<KeywordsMember>(cursor); }
  std::string GetKeywordsAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<KeywordsMember>(cursor); }
  void AddKeywords(const std::string& value) { Add<KeywordsMember>(value); }
  // The index is a position among <keywords> elements, not a position of a word inside the text.
  void InsertKeywordsAt(int index, const std::string& value) { InsertAt<KeywordsMember>(index, value); }
  void ReplaceKeywordsAt(int index, const std::string& value) { ReplaceAt<KeywordsMember>(index, value); }
  void RemoveKeywordsAt(int index) { RemoveAt<KeywordsMember>(index); }
  void RemoveKeywords() { RemoveAt<KeywordsMember>(0); }
  void SetKeywords(const std::string& value) { Set<KeywordsMember>(value); }

  // <bounds>: boundsType, 0..1
  int GetBoundsCount() { return Count<BoundsMember>(); }
  bool HasBounds() { return Has<BoundsMember>(); }
  // The name is the same in singular and plural: this returns one boundsType for the whole
  // rectangle, and GetBoundsCount counts <bounds> elements, not edges.
  boundsType GetBounds() { return GetAt<BoundsMember>(0); }
  boundsType GetBoundsAt(int index) { return GetAt<BoundsMember>(index); }
  handwritten_binding::CCursor GetFirstBounds() { return First<BoundsMember>(); }
  handwritten_binding::CCursor GetNextBounds(const handwritten_binding::CCursor& cursor) { return Next<BoundsMember>(cursor); }
  boundsType GetBoundsAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<BoundsMember>(cursor); }
  void AddBounds(boundsType& bounds) { Add<BoundsMember>(bounds); }
  // The schema requires the four limits of a <bounds> element, so set them on the returned object
  // before the document is used as valid GPX.
  boundsType AddNewBounds() { return AddNew<BoundsMember>(); }
  void InsertBoundsAt(int index, boundsType& bounds) { InsertAt<BoundsMember>(index, bounds); }
  void ReplaceBoundsAt(int index, boundsType& bounds) { ReplaceAt<BoundsMember>(index, bounds); }
  void RemoveBoundsAt(int index) { RemoveAt<BoundsMember>(index); }
  void RemoveBounds() { RemoveAt<BoundsMember>(0); }
  void SetBounds(boundsType& bounds) { Set<BoundsMember>(bounds); }

  // <extensions>: extensionsType, 0..1
  int GetExtensionsCount() { return Count<ExtensionsMember>(); }
  bool HasExtensions() { return Has<ExtensionsMember>(); }
  // As with bounds, the plural name stands for a single element, the container for foreign
  // content. The count says how many containers there are, not how many entries one holds.
  extensionsType GetExtensions() { return GetAt<ExtensionsMember>(0); }
  extensionsType GetExtensionsAt(int index) { return GetAt<ExtensionsMember>(index); }
  handwritten_binding::CCursor GetFirstExtensions() { return First<ExtensionsMember>(); }
  handwritten_binding::CCursor GetNextExtensions(const handwritten_binding::CCursor& cursor) {
    // Calls Next with the same alias that GetFirstExtensions uses, so both calls walk the same set
    // of elements; changing the alias in one of them would break the walk.
    return Next<ExtensionsMember>(cursor);
  }
  extensionsType GetExtensionsAtCursor(const handwritten_binding::CCursor& cursor) {
    return AtCursor<ExtensionsMember>(cursor);
  }
  void AddExtensions(extensionsType& extensions) { Add<ExtensionsMember>(extensions); }
  extensionsType AddNewExtensions() { return AddNew<ExtensionsMember>(); }
  void InsertExtensionsAt(int index, extensionsType& extensions) {
    // A non-const reference is passed on, so the helper is free to change the caller's object; do
    // not rely on it being untouched afterwards.
    InsertAt<ExtensionsMember>(index, extensions);
  }
  void ReplaceExtensionsAt(int index, extensionsType& extensions) {
    ReplaceAt<ExtensionsMember>(index, extensions);
  }
  void RemoveExtensionsAt(int index) { RemoveAt<ExtensionsMember>(index); }
  // Aims at the container at index 0 as a whole, so content inside it goes with it. To drop a
  // single entry, work on the extensionsType from GetExtensions instead.
  void RemoveExtensions() { RemoveAt<ExtensionsMember>(0); }
  void SetExtensions(extensionsType& extensions) { Set<ExtensionsMember>(extensions); }
};

}  // namespace gpx_handwritten
