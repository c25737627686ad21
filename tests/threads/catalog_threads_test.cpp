// SPDX-License-Identifier: MIT
// Validation through XML catalogs on many threads at once. The documents name
// their schemas and DTD by public locations that only the catalogs of
// tests/threads/catalog map to local files (the tests run with
// XML_CATALOG_FILES set to them), behind a next and a delegated catalog that
// libxml2 reads on demand. The threads start cold, so their first lookups
// meet while libxml2 would still be reading catalog files, and every lookup
// after that walks the same shared catalog entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "thread_test_support.h"

namespace threads::testing {
namespace {

using xmldom::IXMLDOMDocument2Ptr;
using xmldom::IXMLDOMParseErrorPtr;

enum class Grammar { kSchema, kDtd };

struct Case {
  Grammar grammar;
  bool invalid;
};

std::string DocumentText(const Case& c) {
  const std::string qty = c.invalid ? "0" : "2";
  if (c.grammar == Grammar::kDtd) {
    // The DTD's qty is a name token: an empty one is invalid.
    return "<!DOCTYPE orders PUBLIC '-//ostrel-xml//DTD orders//EN' 'http://dtds.example.invalid/orders.dtd'>"
           "<orders><item qty='" +
           std::string(c.invalid ? "" : "2") + "'>a</item></orders>";
  }
  return "<orders xmlns='urn:ostrel:test:orders' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
         "xsi:schemaLocation='urn:ostrel:test:orders http://schemas.example.invalid/orders.xsd'>"
         "<item qty='1'>a</item><item qty='" +
         qty + "'>b</item></orders>";
}

// The validation's result and reason.
std::string ValidationOf(const Case& c) {
  xmldom::IXMLDOMDocument2* raw = nullptr;
  if (xmldom::CreateDOMDocument40(xmldom::IXMLDOMDocument2::iid, reinterpret_cast<void**>(&raw)) != com::S_OK)
    return "no document";
  const IXMLDOMDocument2Ptr doc = IXMLDOMDocument2Ptr::Attach(raw);
  doc->put_async(false);
  bool loaded = false;
  if (doc->loadXML(B(DocumentText(c)), &loaded) != com::S_OK || !loaded) return "not loaded";
  IXMLDOMParseErrorPtr error;
  const com::HRESULT hr = doc->validate(error.Receive());
  com::BString reason;
  if (error) error->get_reason(&reason);
  return std::to_string(hr) + " " + U8(reason);
}

Case CaseFor(int thread, int iteration) {
  return Case{(thread + iteration) % 2 == 0 ? Grammar::kSchema : Grammar::kDtd,
              (thread * 3 + iteration) % 5 == 0};
}

constexpr int kThreads = 16;
constexpr int kIterations = 50;

TEST(CatalogThreads, SeparateValidationsThroughTheCatalogsGetWhatOneThreadGets) {
  std::vector<std::vector<std::string>> seen(kThreads);
  RunTogether(kThreads, [&](int thread) {
    for (int iteration = 0; iteration < kIterations; ++iteration) {
      seen[thread].push_back(ValidationOf(CaseFor(thread, iteration)));
    }
  });

  // What one thread alone gets, now that the catalogs are read.
  std::vector<std::string> alone;
  for (const Grammar grammar : {Grammar::kSchema, Grammar::kDtd}) {
    for (const bool invalid : {false, true}) alone.push_back(ValidationOf({grammar, invalid}));
  }
  ASSERT_EQ(alone[0], "0 ") << "the schema is found through the catalogs";
  ASSERT_EQ(alone[2], "0 ") << "the DTD is found through the catalogs";
  ASSERT_NE(alone[1], alone[0]);
  ASSERT_NE(alone[3], alone[2]);
  for (int thread = 0; thread < kThreads; ++thread) {
    for (int iteration = 0; iteration < kIterations; ++iteration) {
      const Case c = CaseFor(thread, iteration);
      const std::string& want = alone[(c.grammar == Grammar::kDtd ? 2 : 0) + (c.invalid ? 1 : 0)];
      ASSERT_EQ(seen[thread][iteration], want) << "thread " << thread << ", iteration " << iteration;
    }
  }
}

}  // namespace
}  // namespace threads::testing
