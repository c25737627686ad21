// SPDX-License-Identifier: MIT
// The DOM service's selection and validation on raw libxml2 trees: the fast
// path against libxml2's XPath engine, the positional walk against a sibling
// walk, and validation against xmlSchemaValidateDoc on the same tree.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <charconv>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "query/selection.h"
#include "query/xpath_engine.h"
#include "validation/validation.h"

namespace {

namespace fs = std::filesystem;
using xmldom::query::SelectionCache;
using xmldom::query::SelectionRequest;

// Times pairs of routes to the same answer over two generated documents, a wide one for selection
// and a large one for validation. Each document is parsed on first use and shared through a
// function-local static, and each benchmark obtains it before its timed loop, so parsing is not
// measured. The selection cases send the same requests to the cached fast path and to the engine,
// while the walks visit every matching child in turn. The validation cases compile the schema
// before timing starts.
constexpr int kChildren = 100'000;

struct DocFree {
  void operator()(xmlDocPtr doc) const noexcept { xmlFreeDoc(doc); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

DocPtr Parse(const std::string& text, const char* url = nullptr) {
  // The length is passed as an int, so the text must stay below 2 GiB. NODICT keeps the tree's
  // names out of a shared dictionary, and NONET forbids network access. A failed parse yields a
  // null pointer.
  return DocPtr(xmlReadMemory(text.data(), static_cast<int>(text.size()), url, nullptr,
                              XML_PARSE_NODICT | XML_PARSE_NONET));
}

// A parent with kChildren matching children, separated by other elements and
// whitespace as in an indented document.
xmlDocPtr WideDocument() {
  static const DocPtr doc = [] {
    std::string text = "<r xmlns:p='urn:p'>";
    // Every tenth step puts a p:other before the item, so there are 10,000 of them beside the
    // 100,000 items. Positions count only the items: the one from step i is at position i + 1.
    for (int i = 0; i < kChildren; ++i) text += i % 10 == 0 ? "\n <p:other/>\n <p:item/>" : "\n <p:item/>";
    return Parse(text + "\n</r>");
  }();
  return doc.get();
}

// Gives the queries' prefix its URI; it must be the one WideDocument declares, or nothing matches.
const std::vector<xmldom::query::NamespaceBinding> kBindings{{"p", "urn:p"}};

// The library's positional form "%s:%s[position() = %d]", written without
// printf into `query` (whose buffer a caller may reuse).
void WritePositionQuery(int position, std::string& query) {
  // Sixteen characters hold any 32-bit int. to_chars adds no terminator, so the digits are
  // appended as a range; 50000 gives "p:item[position() = 50000]".
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, position).ptr;
  query.assign("p:item[position() = ");
  query.append(digits, end);
  query += ']';
}

std::string PositionQuery(int position) {
  std::string query;
  WritePositionQuery(position, query);
  return query;
}

void BM_CountFastPath(benchmark::State& state) {
  xmlNodePtr root = xmlDocGetRootElement(WideDocument());
  SelectionCache cache;
  std::vector<xmlNodePtr> nodes;
  std::string error;
  for (auto _ : state) {
    // Invalidated in every iteration, so that each selection starts without what the previous one
    // left in the cache.
    cache.Invalidate();
    xmldom::query::SelectAll({root, "p:item", kBindings}, cache, nodes, error);
    benchmark::DoNotOptimize(nodes.size());
  }
}
BENCHMARK(BM_CountFastPath)->Unit(benchmark::kMillisecond);

// Makes the same request as BM_CountFastPath, but this call takes no cache, so there is nothing to
// invalidate.
void BM_CountEngine(benchmark::State& state) {
  xmlNodePtr root = xmlDocGetRootElement(WideDocument());
  std::vector<xmlNodePtr> nodes;
  std::string error;
  for (auto _ : state) {
    xmldom::query::SelectAllWithEngine({root, "p:item", kBindings}, nodes, error);
    benchmark::DoNotOptimize(nodes.size());
  }
}
BENCHMARK(BM_CountEngine)->Unit(benchmark::kMillisecond);

void BM_FetchByPositionFastPath(benchmark::State& state) {
  xmlNodePtr root = xmlDocGetRootElement(WideDocument());
  // Asks for item 50,000, halfway along the children. The query is built before the loop, so its
  // formatting is not timed.
  const std::string query = PositionQuery(kChildren / 2);
  SelectionCache cache;
  xmlNodePtr node = nullptr;
  std::string error;
  for (auto _ : state) {
    cache.Invalidate();
    xmldom::query::SelectFirst({root, query, kBindings}, cache, node, error);
    benchmark::DoNotOptimize(node);
  }
}
BENCHMARK(BM_FetchByPositionFastPath)->Unit(benchmark::kMillisecond);

void BM_FetchByPositionEngine(benchmark::State& state) {
  xmlNodePtr root = xmlDocGetRootElement(WideDocument());
  const std::string query = PositionQuery(kChildren / 2);
  // The engine call returns its result as a vector, even though this query matches a single node.
  std::vector<xmlNodePtr> nodes;
  std::string error;
  for (auto _ : state) {
    xmldom::query::SelectAllWithEngine({root, query, kBindings}, nodes, error);
    benchmark::DoNotOptimize(nodes.data());
  }
}
BENCHMARK(BM_FetchByPositionEngine)->Unit(benchmark::kMillisecond);

// Positions 1..n in turn, each query written as the library writes it: a new
// string per query (the usual caller), or one buffer reused (what the
// selection itself costs, without the caller's allocation).
void PositionalWalk(benchmark::State& state, bool reuse_query_buffer) {
  xmlNodePtr root = xmlDocGetRootElement(WideDocument());
  SelectionCache cache;
  std::string error;
  std::string reused;
  for (auto _ : state) {
    // Invalidated once per walk and not per position, so later positions can use what earlier ones
    // left in the cache.
    cache.Invalidate();
    int found = 0;
    xmlNodePtr node = nullptr;
    // The loop has no upper bound: it ends when SelectFirst leaves node null, which happens at
    // position 100,001, one past the last item.
    for (int position = 1;; ++position) {
      if (reuse_query_buffer) {
        WritePositionQuery(position, reused);
        xmldom::query::SelectFirst({root, reused, kBindings}, cache, node, error);
      } else {
        // The temporary query string lives until the end of this full expression, so it outlasts
        // the call that reads it.
        xmldom::query::SelectFirst({root, PositionQuery(position), kBindings}, cache, node, error);
      }
      if (node == nullptr) break;
      ++found;
    }
    benchmark::DoNotOptimize(found);
  }
  // Counts items found, not queries made, so the rate compares directly with BM_SiblingWalk.
  state.SetItemsProcessed(state.iterations() * kChildren);
}

void BM_PositionalWalk(benchmark::State& state) { PositionalWalk(state, false); }
BENCHMARK(BM_PositionalWalk)->Unit(benchmark::kMillisecond);

void BM_PositionalWalkReusedQueryBuffer(benchmark::State& state) { PositionalWalk(state, true); }
BENCHMARK(BM_PositionalWalkReusedQueryBuffer)->Unit(benchmark::kMillisecond);

// The same walk by firstChild/nextSibling, comparing namespace URI and local
// name of each sibling as the library's name match does.
void BM_SiblingWalk(benchmark::State& state) {
  xmlNodePtr root = xmlDocGetRootElement(WideDocument());
  const std::string uri = "urn:p";
  const std::string name = "item";
  for (auto _ : state) {
    int found = 0;
    for (xmlNodePtr node = root->children; node != nullptr; node = node->next) {
      // The whitespace between elements forms text nodes, which the type test rejects before their
      // other fields are read. The null test must precede the read of href, since an element
      // without a namespace has no ns. A p:other passes the URI test and fails on the name.
      if (node->type == XML_ELEMENT_NODE && node->ns != nullptr &&
          uri == reinterpret_cast<const char*>(node->ns->href) &&
          name == reinterpret_cast<const char*>(node->name)) {
        ++found;
      }
    }
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * kChildren);
}
BENCHMARK(BM_SiblingWalk)->Unit(benchmark::kMillisecond);

// Located from this source file's path as the compiler saw it, so the source tree must still be
// there when the benchmark runs.
const fs::path kGpxSchema = fs::path(__FILE__).parent_path() / "../examples/gpx/schema/gpx.xsd";

// About 30 MB of waypoints that name the local GPX schema.
xmlDocPtr LargeGpxDocument() {
  static const DocPtr doc = [] {
    // The schema location holds the canonical absolute path, so finding the schema does not depend
    // on the document's URL. canonical throws if the file does not exist.
    std::string text =
        "<gpx xmlns='http://www.topografix.com/GPX/1/1' "
        "xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
        "version='1.1' creator='bench' xsi:schemaLocation='http://www.topografix.com/GPX/1/1 " +
        fs::canonical(kGpxSchema).string() + "'>\n";
    // Stops at the first size of at least 30,000,000 bytes, so the text overshoots by less than
    // one waypoint plus the closing tag.
    while (text.size() < 30'000'000) {
      text +=
          "  <wpt lat='49.60500' lon='-123.60500'><ele>1659</ele><time>2021-01-13T10:00:00Z</time>"
          "<name>Mount Steele</name><desc>A waypoint on the ridge</desc><sym>Summit</sym></wpt>\n";
    }
    // The URL only names the in-memory document; no file is opened under it.
    return Parse(text + "</gpx>\n", "large.gpx");
  }();
  return doc.get();
}

void BM_ValidateCachedSchema(benchmark::State& state) {
  xmlDocPtr doc = LargeGpxDocument();
  xmldom::validation::ValidationResult result;
  xmldom::validation::ValidateDocument(doc, "large.gpx", result);  // compiles and caches the schema
  for (auto _ : state) {
    xmldom::validation::ValidateDocument(doc, "large.gpx", result);
    // A non-zero code marks the benchmark as failed, so the time of a failed validation does not
    // pass for a result.
    if (result.errorCode != 0) state.SkipWithError(result.reason.c_str());
  }
  // Uses the nominal size; the real text is slightly longer.
  state.SetBytesProcessed(state.iterations() * 30'000'000);
}
BENCHMARK(BM_ValidateCachedSchema)->Unit(benchmark::kMillisecond);

void BM_ValidateRawLibxml2(benchmark::State& state) {
  xmlDocPtr doc = LargeGpxDocument();
  xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(fs::canonical(kGpxSchema).c_str());
  xmlSchemaPtr schema = xmlSchemaParse(parser);
  // The parser context is needed only to build the schema, which outlives it.
  xmlSchemaFreeParserCtxt(parser);
  for (auto _ : state) {
    // Each validation gets a fresh context, and its creation and release are part of the measured
    // time. The compiled schema is shared by all of them.
    xmlSchemaValidCtxtPtr context = xmlSchemaNewValidCtxt(schema);
    // Zero means valid; a positive value is a validation error and -1 an internal one.
    if (xmlSchemaValidateDoc(context, doc) != 0) state.SkipWithError("invalid");
    xmlSchemaFreeValidCtxt(context);
  }
  // Freed only after the loop, because every validation context refers to the schema.
  xmlSchemaFree(schema);
  state.SetBytesProcessed(state.iterations() * 30'000'000);
}
BENCHMARK(BM_ValidateRawLibxml2)->Unit(benchmark::kMillisecond);

}  // namespace
