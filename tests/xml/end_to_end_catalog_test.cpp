// SPDX-License-Identifier: MIT
// The library as generated code uses it: binding classes for a catalog schema
// with qualified local elements build a document in the scratch document,
// save it, load it again, read it back, validate and transform it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "doc_test_support.h"

namespace ostrel::testing {
namespace {

using xmldom::IXMLDOMNodePtr;

// Builds a catalog with typed binding classes over CNode, then saves, reloads, validates and
// transforms it. BuildCatalog turns plain Book and Author records into a tree and ReadCatalog
// turns a tree back into records, so a round trip comes down to one comparison with kBooks.
// CCatalogDoc supplies the root name, the schema and the prefix declaration used when the root is
// finalized. The main tests run both with and without a prefix mapping, and a second suite spoils
// one record at a time and expects validation to fail.
constexpr const char* kCatalogNs = "urn:ostrel:test:catalog";

// ---- Binding classes, written as a generator would write them. ----

class CAuthorType : public CNode {
 public:
  CAuthorType() = default;
  // Wraps a node that already exists below `parent`, as the GetXxxAt methods do. The default
  // constructor is for a new node that is filled first and appended to its parent later.
  CAuthorType(CNode& parent, IXMLDOMNodePtr node) : CNode(parent, std::move(node)) {}

  void AddName(const std::string& value) { InternalAppend(Element, kCatalogNs, "name", value); }
  std::string GetName() { return GetNodeTextValue(InternalGetAt(Element, kCatalogNs, "name", 0)); }

  // Attributes are written with an empty namespace, unlike the child elements, which are qualified
  // with kCatalogNs.
  void SetBorn(int value) { InternalAppend(Attribute, "", "born", std::to_string(value)); }
  std::optional<int> GetBorn() {
    // Absence is tested first, because std::stoi throws on text without a number and could not
    // tell "not given" from a bad value.
    if (!InternalHasChild(Attribute, "", "born")) return std::nullopt;
    return std::stoi(GetNodeTextValue(InternalGetAt(Attribute, "", "born", 0)));
  }
};

class CBookType : public CNode {
 public:
  CBookType() = default;
  CBookType(CNode& parent, IXMLDOMNodePtr node) : CNode(parent, std::move(node)) {}

  void SetId(const std::string& value) { InternalAppend(Attribute, "", "id", value); }
  std::string GetId() { return GetNodeTextValue(InternalGetAt(Attribute, "", "id", 0)); }

  void AddTitle(const std::string& value) { InternalAppend(Element, kCatalogNs, "title", value); }
  std::string GetTitle() { return GetNodeTextValue(InternalGetAt(Element, kCatalogNs, "title", 0)); }

  // Takes text and not a number, so a test can write an invalid year such as "nineteen". GetYear
  // would throw on that, so only valid catalogs may be read back.
  void AddYear(const std::string& value) { InternalAppend(Element, kCatalogNs, "year", value); }
  int GetYear() { return std::stoi(GetNodeTextValue(InternalGetAt(Element, kCatalogNs, "year", 0))); }

  void AddAuthor(CAuthorType& author) { InternalAppendNode(kCatalogNs, "author", author, nullptr); }
  int GetAuthorCount() { return ChildCountInternal(Element, kCatalogNs, "author"); }
  // The index counts from 0 and has to stay below GetAuthorCount. The braces build the returned
  // binding object from this node as parent and the DOM node found.
  CAuthorType GetAuthorAt(int index) { return {*this, InternalGetAt(Element, kCatalogNs, "author", index)}; }

  void AddNotes(CAnyTypeNode& notes) { InternalAppendNode(kCatalogNs, "notes", notes, nullptr); }
  bool HasNotes() { return InternalHasChild(Element, kCatalogNs, "notes"); }
  CAnyTypeNode GetNotes() { return {*this, InternalGetAt(Element, kCatalogNs, "notes", 0)}; }
};

class CCatalogType : public CNode {
 public:
  CCatalogType() = default;
  explicit CCatalogType(xmldom::IXMLDOMDocument2Ptr& document) : CNode(document) {}

  void SetVersion(int value) { InternalAppend(Attribute, "", "version", std::to_string(value)); }
  int GetVersion() { return std::stoi(GetNodeTextValue(InternalGetAt(Attribute, "", "version", 0))); }

  // "#comment" is the name the DOM gives to every comment node.
  void AddComment(const std::string& text) { InternalAppend(Comment, "", "#comment", text); }

  void AddBook(CBookType& book) { InternalAppendNode(kCatalogNs, "book", book, nullptr); }
  int GetBookCount() { return ChildCountInternal(Element, kCatalogNs, "book"); }
  CBookType GetBookAt(int index) { return {*this, InternalGetAt(Element, kCatalogNs, "book", index)}; }
  // Walks the books one after another, as generated iterators do.
  std::vector<std::string> WalkBookIds() {
    std::vector<std::string> ids;
    // Each step searches onward from the current book, and an empty pointer ends the walk. This
    // reaches the books by a different route than GetBookAt, which looks them up by index.
    for (IXMLDOMNodePtr book = InternalGetFirstChild(Element, kCatalogNs, "book"); book;
         book = InternalGetNextChild(Element, kCatalogNs, "book", book)) {
      ids.push_back(CBookType(*this, book).GetId());
    }
    return ids;
  }
};

class CCatalogDoc : public CDoc {
 public:
  CCatalogDoc() {
    SetRootElementName(kCatalogNs, "catalog");
    SetSchemaLocation(TestData("catalog.xsd").string());
  }

 protected:
  // Runs while the root is being finalized, so the declaration of "c" is in place before anything
  // is written, whether or not the prefix is mapped.
  void OnFinalizeRootElement(CNode& root) override { DeclareNamespace(root, "c", kCatalogNs); }
};

// ---- The records the test writes and expects to read back. ----

struct Author {
  std::string name;
  std::optional<int> born;
  // Compares member by member, so an author without a birth year equals only another one without
  // it. Book relies on this to compare its author lists.
  bool operator==(const Author&) const = default;
};

struct Book {
  std::string id;
  std::string title;
  // Kept as text for spoiled values. ReadCatalog passes it through an int, so only plain forms
  // survive a round trip: "1999" comes back equal, "01999" would not.
  std::string year;
  std::vector<Author> authors;
  bool withNotes = false;
  bool operator==(const Book&) const = default;
};

// The values cover what is easily lost on the way: a non-ASCII letter, characters that need
// escaping, leading and trailing spaces, a missing birth year, and a book without notes.
const std::vector<Book> kBooks{
    {"b1", "Caf\xC3\xA9 Society & <Friends>", "1999", {{"Ann Smith", 1950}, {"Bo Li", std::nullopt}}, true},
    {"b2", "  spaced title  ", "2021", {{"Cy", 1980}}, false},
};

// The any-type notes: mixed text, CDATA, a comment and a processing instruction.
constexpr const char* kNotesValue = "Read <twice> please";
// Has to stay in step with the order of the calls in FillNotes.
const std::vector<std::string> kNotesKinds{"text", "cdatasection", "comment", "processinginstruction",
                                           "text"};

// Only text and CDATA count towards the value: "Read ", "<twice>" and " please" join to
// kNotesValue, while the comment and the processing instruction add nothing.
void FillNotes(CAnyTypeNode& notes) {
  notes.AddTextNode(CSchemaString("Read "));
  notes.AddCDataNode(CSchemaString("<twice>"));
  notes.AddComment(CSchemaString("margin"));
  notes.AddProcessingInstruction(CSchemaString("mark"), CSchemaString("here"));
  notes.AddTextNode(CSchemaString(" please"));
}

// Children end up in the order of the calls, so the comment comes before the books, and each book
// holds title, year, authors and notes in that order. Each node is filled completely before it is
// appended to its parent.
void BuildCatalog(CCatalogType& catalog, const std::vector<Book>& books) {
  catalog.SetVersion(3);
  catalog.AddComment("books for the test");
  for (const Book& record : books) {
    CBookType book;
    book.SetId(record.id);
    book.AddTitle(record.title);
    book.AddYear(record.year);
    for (const Author& entry : record.authors) {
      CAuthorType author;
      author.AddName(entry.name);
      // No attribute is written for an unknown year, which is what makes GetBorn return nullopt on
      // reading.
      if (entry.born) author.SetBorn(*entry.born);
      book.AddAuthor(author);
    }
    if (record.withNotes) {
      CAnyTypeNode notes;
      FillNotes(notes);
      book.AddNotes(notes);
    }
    catalog.AddBook(book);
  }
}

std::vector<std::string> ChildKinds(CAnyTypeNode& node) {
  std::vector<std::string> kinds;
  for (IXMLDOMNodePtr child = FirstChild(node.GetDOMNode()); child; child = NextSibling(child)) {
    kinds.push_back(NodeTypeString(child));
  }
  return kinds;
}

// The inverse of BuildCatalog for the book records; the version and the comment are not part of
// the result.
std::vector<Book> ReadCatalog(CCatalogType& catalog) {
  std::vector<Book> books;
  for (int index = 0; index < catalog.GetBookCount(); ++index) {
    CBookType book = catalog.GetBookAt(index);
    Book record{book.GetId(), book.GetTitle(), std::to_string(book.GetYear()), {}, book.HasNotes()};
    for (int a = 0; a < book.GetAuthorCount(); ++a) {
      CAuthorType author = book.GetAuthorAt(a);
      record.authors.push_back({author.GetName(), author.GetBorn()});
    }
    // A record only holds whether notes exist, so their value and node kinds are checked here,
    // against the one content FillNotes writes.
    if (record.withNotes) {
      CAnyTypeNode notes = book.GetNotes();
      EXPECT_EQ(static_cast<CSchemaString>(notes).ToString(), kNotesValue);
      EXPECT_EQ(ChildKinds(notes), kNotesKinds);
    }
    books.push_back(std::move(record));
  }
  return books;
}

// Every element of the tree keeps its namespace.
void ExpectAllElementsInCatalogNamespace(const IXMLDOMNodePtr& element) {
  EXPECT_EQ(NamespaceOf(element), kCatalogNs) << NodeName(element);
  for (IXMLDOMNodePtr child = FirstChild(element); child; child = NextSibling(child)) {
    if (NodeTypeString(child) == "element" && NodeName(Parent(child)) != "notes") {
      ExpectAllElementsInCatalogNamespace(child);
    }
  }
}

// With and without a target-namespace mapping for the catalog's namespace.
class EndToEndCatalogTest : public ::testing::TestWithParam<bool> {
 protected:
  // The mapping is registered before BuildCatalog creates the first node, so the whole tree is
  // built under it.
  EndToEndCatalogTest() {
    if (GetParam()) CNode::MapPrefix("c", kCatalogNs);
    BuildCatalog(m_catalog, kBooks);
  }

  MappingReset m_mapping;
  CCatalogDoc m_doc;
  CCatalogType m_catalog;
  TempDir m_dir;
};

TEST_P(EndToEndCatalogTest, SavedFileLoadsAgainWithEveryValueEqual) {
  const std::string path = m_dir.Path("catalog.xml");
  m_doc.Save(path, m_catalog);

  xmldom::IXMLDOMDocument2Ptr document = m_doc.Load(path);
  CCatalogType loaded(document);
  EXPECT_EQ(loaded.GetVersion(), 3);
  EXPECT_EQ(ReadCatalog(loaded), kBooks);
  EXPECT_EQ(loaded.WalkBookIds(), (std::vector<std::string>{"b1", "b2"}));
  EXPECT_EQ(NodeTypeString(FirstChild(loaded.GetDOMNode())), "comment");
  ExpectAllElementsInCatalogNamespace(loaded.GetDOMNode());
  // The root has a namespace, so the attribute holds a pair: the namespace, a space, then the path
  // of the schema.
  EXPECT_EQ(NodeText(AttributeNS(loaded.GetDOMNode(), "schemaLocation", kXsiNamespace)),
            std::string(kCatalogNs) + " " + TestData("catalog.xsd").string());
}

TEST_P(EndToEndCatalogTest, SavedStringLoadsAgainWithEveryValueEqual) {
  const std::string text = m_doc.SaveToString(m_catalog);
  xmldom::IXMLDOMDocument2Ptr document = m_doc.LoadFromString(text);
  CCatalogType loaded(document);
  EXPECT_EQ(ReadCatalog(loaded), kBooks);
  ExpectAllElementsInCatalogNamespace(loaded.GetDOMNode());
}

TEST_P(EndToEndCatalogTest, RootDeclaresTheNamespaceFromTheHook) {
  // Finalizing alone has to run the hook, without any saving.
  m_doc.FinalizeRoot(m_catalog);
  const Attributes attributes = AttributesOf(m_catalog.GetDOMNode());
  EXPECT_NE(std::find(attributes.begin(), attributes.end(),
                      std::pair<std::string, std::string>("xmlns:c", kCatalogNs)),
            attributes.end());
  // Finalizing must leave the content readable through the same binding object.
  EXPECT_EQ(ReadCatalog(m_catalog), kBooks);
}

TEST_P(EndToEndCatalogTest, BuiltAndReloadedDocumentsValidate) {
  EXPECT_NO_THROW(m_doc.Validate(m_catalog));
  const std::string path = m_dir.Path("valid.xml");
  m_doc.Save(path, m_catalog);
  xmldom::IXMLDOMDocument2Ptr document = m_doc.Load(path);
  CCatalogType loaded(document);
  EXPECT_NO_THROW(m_doc.Validate(loaded));
}

TEST_P(EndToEndCatalogTest, StylesheetTransformsTheBuiltDocument) {
  // Gives the scratch root its real name and namespace before the stylesheet is applied to it.
  m_doc.FinalizeRoot(m_catalog);
  std::string expected;
  // The result is plain text, so markup characters appear unescaped and the spaces around the
  // second title remain: "b2|  spaced title  |2021".
  for (const Book& book : kBooks) expected += book.id + "|" + book.title + "|" + book.year + "\n";
  EXPECT_EQ(m_catalog.Transform(TestData("catalog-titles.xsl").string()), expected);
}

// Bool() runs each test with false and then true; the lambda turns the value into a readable
// suffix for the test name.
INSTANTIATE_TEST_SUITE_P(Mapping, EndToEndCatalogTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "MappedPrefix" : "DefaultNamespace";
                         });

struct InvalidCase {
  const char* name;
  // A plain function pointer is enough, because the lambdas below capture nothing.
  void (*spoil)(Book&);
};
// Google Test finds this overload by argument type and prints the case by its name instead of as
// raw bytes.
void PrintTo(const InvalidCase& c, std::ostream* os) { *os << c.name; }

class EndToEndCatalogInvalidTest : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(EndToEndCatalogInvalidTest, ValidationRaisesTheReason) {
  // A copy, since kBooks is shared by the tests and must stay as it is.
  std::vector<Book> books = kBooks;
  GetParam().spoil(books.front());
  CCatalogDoc doc;
  CCatalogType catalog;
  BuildCatalog(catalog, books);
  const std::string message = XmlErrorOf([&] { doc.Validate(catalog); });
  EXPECT_NE(message, "<none>");
  EXPECT_NE(message, "");
}

// Both faults pass through BuildCatalog without an error: the year is written as given, and an
// empty author list simply adds no author. Only validation can notice them.
INSTANTIATE_TEST_SUITE_P(Faults, EndToEndCatalogInvalidTest,
                         ::testing::Values(InvalidCase{"YearNotANumber",
                                                       [](Book& b) { b.year = "nineteen"; }},
                                           InvalidCase{"NoAuthor", [](Book& b) { b.authors.clear(); }}),
                         [](const ::testing::TestParamInfo<InvalidCase>& info) { return info.param.name; });

}  // namespace
}  // namespace ostrel::testing
