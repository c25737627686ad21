// SPDX-License-Identifier: MIT
// The document object with files and memory: load, save and validate through
// IXMLDOMDocument2, and allocation failures inside the parser.
#include <gtest/gtest.h>
#include <libxml/xmlmemory.h>
#include <string.h>

#include <cstdlib>
#include <string>

#include "core_test_support.h"
#include "io_test_support.h"

namespace xmldom::testing {
namespace {

using io::testing::TempDir;

constexpr const char* kIntSchema =
    "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'><xs:element name='v' type='xs:int'/></xs:schema>";

std::string Instance(std::string_view value) {
  return "<v xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' xsi:noNamespaceSchemaLocation='s.xsd'>" +
         std::string(value) + "</v>";
}

bool Load(const IXMLDOMDocument2Ptr& doc, const std::string& location) {
  bool ok = false;
  EXPECT_EQ(doc->load(Variant(B(location)), &ok), com::S_OK) << location;
  return ok;
}

struct Validity {
  HRESULT hr;
  std::int32_t errorCode;
  std::string reason;
};

Validity Validate(const IXMLDOMDocument2Ptr& doc) {
  IXMLDOMParseErrorPtr error;
  Validity v{doc->validate(error.Receive()), 0, {}};
  EXPECT_TRUE(error);
  if (!error) return v;
  error->get_errorCode(&v.errorCode);
  BString reason;
  error->get_reason(&reason);
  if (!reason.IsAbsent()) v.reason = U8(reason);
  return v;
}

// A directory whose name needs escaping in a URI: libxml2 records the
// document's URL as ".../with%20space/doc.xml".
class DocumentFiles : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directory(m_dir.path() / "with space"); }
  std::string Write(std::string_view name, std::string_view text) {
    return m_dir.Write("with space/" + std::string(name), text);
  }
  std::string Path(std::string_view name) const { return m_dir.File("with space/" + std::string(name)); }

  TempDir m_dir;
};

TEST_F(DocumentFiles, ValidateResolvesARelativeSchemaBesideTheLoadedFile) {
  Write("s.xsd", kIntSchema);
  const std::string valid = Write("doc.xml", Instance("42"));
  const std::string invalid = Write("bad.xml", Instance("forty-two"));

  IXMLDOMDocument2Ptr doc = NewDocument();
  ASSERT_TRUE(Load(doc, valid));
  const Validity ok = Validate(doc);
  EXPECT_EQ(ok.hr, com::S_OK) << ok.reason;
  EXPECT_EQ(ok.errorCode, 0);

  // The schema is really read: a value it refuses fails as invalid, not as
  // a schema that cannot be found.
  ASSERT_TRUE(Load(doc, invalid));
  const Validity refused = Validate(doc);
  EXPECT_EQ(refused.hr, com::S_FALSE);
  EXPECT_NE(refused.errorCode, 0);
  EXPECT_NE(refused.reason.find("forty-two"), std::string::npos) << refused.reason;
}

TEST_F(DocumentFiles, AFileUrlWithEscapesNamesTheSameDirectory) {
  Write("s.xsd", kIntSchema);
  Write("doc.xml", Instance("7"));
  const std::string url = "file://" + m_dir.path().string() + "/with%20space/doc.xml";
  IXMLDOMDocument2Ptr doc = NewDocument();
  ASSERT_TRUE(Load(doc, url));
  const Validity v = Validate(doc);
  EXPECT_EQ(v.hr, com::S_OK) << v.reason;
}

TEST_F(DocumentFiles, ADocumentParsedFromTextResolvesAgainstTheCurrentDirectory) {
  Write("s.xsd", kIntSchema);
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(Path(""));
  IXMLDOMDocument2Ptr doc = Parse(Instance("1"));
  const Validity v = Validate(doc);
  std::filesystem::current_path(before);
  EXPECT_EQ(v.hr, com::S_OK) << v.reason;
}

TEST_F(DocumentFiles, SaveThenLoadAndValidateRoundTrips) {
  Write("s.xsd", kIntSchema);
  IXMLDOMDocument2Ptr built = Parse("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + Instance("5"));
  IXMLDOMElementPtr root = Root(built);
  ASSERT_EQ(root->setAttribute(B("note"), B("caf\xC3\xA9")), com::S_OK);
  const std::string file = Path("saved.xml");
  ASSERT_EQ(built->save(Variant(B(file))), com::S_OK);

  IXMLDOMDocument2Ptr loaded = NewDocument();
  loaded->put_preserveWhiteSpace(true);
  ASSERT_TRUE(Load(loaded, file));
  EXPECT_EQ(Xml(loaded.get()), Xml(built.get()));
  EXPECT_NE(io::testing::ReadBytes(file).find("caf\xE9"), std::string::npos);
  const Validity v = Validate(loaded);
  // note is not in the schema: the saved attribute reached the validator.
  EXPECT_EQ(v.hr, com::S_FALSE);
  EXPECT_NE(v.reason.find("note"), std::string::npos) << v.reason;
  ASSERT_EQ(IXMLDOMElementPtr(Root(loaded))->removeAttribute(B("note")), com::S_OK);
  EXPECT_EQ(Validate(loaded).hr, com::S_OK);
}

// libxml2's allocator failing after a budget of allocations while a
// LibxmlAllocationBudget lives. Installed before main, as a host installs its
// allocation functions before its first use of libxml2: the DOM service wraps
// the functions it finds at its first call, once, and never swaps them.
class LibxmlAllocationBudget {
 public:
  explicit LibxmlAllocationBudget(long budget) {
    m_budget = budget;
    m_active = true;
  }
  ~LibxmlAllocationBudget() { m_active = false; }
  LibxmlAllocationBudget(const LibxmlAllocationBudget&) = delete;
  LibxmlAllocationBudget& operator=(const LibxmlAllocationBudget&) = delete;

  static int Install() { return xmlMemSetup(std::free, Malloc, Realloc, Strdup); }

 private:
  static bool Spend() { return !m_active || m_budget-- > 0; }
  static void* Malloc(size_t size) { return Spend() ? std::malloc(size) : nullptr; }
  static void* Realloc(void* p, size_t size) { return Spend() ? std::realloc(p, size) : nullptr; }
  static char* Strdup(const char* s) { return Spend() ? ::strdup(s) : nullptr; }

  // Plain globals: the functions run before and after any constructor of this file could.
  static inline bool m_active = false;
  static inline long m_budget = 0;
};

[[maybe_unused]] const int kBudgetInstalled = LibxmlAllocationBudget::Install();

// Every allocation the parse makes fails in turn: each load either works,
// with the whole tree, or reports E_OUTOFMEMORY and keeps the old tree; never
// a parse error, never a tree libxml2 quietly left without a name or text.
TEST(DocumentMemory, AllocationFailureWhileLoadingIsOutOfMemory) {
  const BString text =
      B("<?xml version='1.0'?><r xmlns:p='urn:p' a='1'><p:c>text &amp; more</p:c><!--x--><?pi d?></r>");
  for (long budget = 0;; ++budget) {
    IXMLDOMDocument2Ptr doc = Parse("<old/>");
    bool ok = true;
    HRESULT hr = 0;
    {
      const LibxmlAllocationBudget failing(budget);
      hr = doc->loadXML(text, &ok);
    }
    if (hr == com::S_OK) {
      EXPECT_TRUE(ok);
      EXPECT_EQ(Xml(doc.get()), Xml(Parse(U8(text)).get()));
      break;
    }
    ASSERT_EQ(hr, com::E_OUTOFMEMORY) << "after " << budget << " allocations";
    EXPECT_FALSE(ok);
    EXPECT_FALSE(LastErrorDescription().empty());
    EXPECT_EQ(Xml(doc.get()), "<old/>\n");
  }
}

// The same for building: a call either does all it should or fails with
// E_OUTOFMEMORY.
TEST(DocumentMemory, AllocationFailureWhileBuildingIsOutOfMemory) {
  for (long budget = 0;; ++budget) {
    IXMLDOMDocument2Ptr doc = Parse("<r xmlns:p='urn:p'/>");
    IXMLDOMElementPtr root = Root(doc);
    HRESULT hr = 0;
    {
      const LibxmlAllocationBudget failing(budget);
      hr = root->setAttribute(B("p:name"), B("value"));
      IXMLDOMNodePtr pi;
      if (hr == com::S_OK) {
        hr = doc->createNode(Variant(static_cast<std::int16_t>(NODE_PROCESSING_INSTRUCTION)), B("target"),
                             B(""), pi.Receive());
      }
      IXMLDOMNodePtr out;
      if (hr == com::S_OK) hr = root->appendChild(pi.get(), out.Receive());
    }
    if (hr == com::S_OK) {
      EXPECT_EQ(Xml(root.get()), "<r xmlns:p=\"urn:p\" p:name=\"value\"><?target ?></r>");
      break;
    }
    ASSERT_EQ(hr, com::E_OUTOFMEMORY) << "after " << budget << " allocations";
  }
}

TEST(DocumentMemory, AllocationFailureWhileLoadingAFileIsOutOfMemory) {
  TempDir dir;
  const std::string file = dir.Write("doc.xml", "<r/>");
  IXMLDOMDocument2Ptr doc = Parse("<old/>");
  bool ok = true;
  HRESULT hr = 0;
  {
    const LibxmlAllocationBudget failing(0);
    hr = doc->load(Variant(B(file)), &ok);
  }
  EXPECT_EQ(hr, com::E_OUTOFMEMORY);
  EXPECT_FALSE(ok);
  EXPECT_EQ(Xml(doc.get()), "<old/>\n");
}

}  // namespace
}  // namespace xmldom::testing
