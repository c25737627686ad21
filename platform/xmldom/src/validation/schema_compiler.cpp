// SPDX-License-Identifier: MIT
#include "validation/schema_compiler.h"

#include <libxml/uri.h>

#include <algorithm>

#include "shared/entity_loaders.h"
#include "shared/error_capture.h"

namespace xmldom::validation {
namespace {

using ParserContextPtr = shared::Owned<xmlSchemaParserCtxt, xmlSchemaFreeParserCtxt>;

constexpr const char* kSchemaNamespace = "http://www.w3.org/2001/XMLSchema";

// A file: URL, so that any character of the path survives as a location.
std::string FileUrl(const std::string& path) {
  // Slashes are kept and other special characters escaped: /s/a b.xsd becomes /s/a%20b.xsd behind
  // the scheme. If the escaped copy cannot be allocated, the raw path is used.
  shared::XmlMallocated<xmlChar> escaped(xmlURIEscapeStr(BAD_CAST path.c_str(), BAD_CAST "/"));
  return "file://" + std::string(escaped ? reinterpret_cast<const char*>(escaped.get()) : path.c_str());
}

// <xs:schema> with one xs:import per namespace and an xs:include for the
// no-namespace schema (a schema without target namespace cannot import "no
// namespace"). Built as a tree, so URIs need no escaping as markup.
shared::OwnedDoc WrapperSchema(const std::vector<ResolvedSchema>& set) {
  shared::OwnedDoc doc(xmlNewDoc(BAD_CAST "1.0"));
  if (!doc) return nullptr;
  xmlNodePtr root = xmlNewDocNode(doc.get(), nullptr, BAD_CAST "schema", nullptr);
  if (root == nullptr) return nullptr;
  // From here the document owns root, so the early returns below free the whole tree along with
  // doc.
  xmlDocSetRootElement(doc.get(), root);
  // xmlNewNs does not check its copies of the strings.
  xmlNsPtr xs = xmlNewNs(root, BAD_CAST kSchemaNamespace, BAD_CAST "xs");
  if (xs == nullptr || xs->href == nullptr || xs->prefix == nullptr) return nullptr;
  // xmlNewNs only declares the prefix on root; this puts the element itself in the schema
  // namespace, without which it would not be taken for a schema.
  xmlSetNs(root, xs);
  for (const ResolvedSchema& schema : set) {
    const bool import = schema.namespaceURI.has_value();
    xmlNodePtr reference = xmlNewChild(root, xs, BAD_CAST(import ? "import" : "include"), nullptr);
    if (reference == nullptr) return nullptr;
    if (import &&
        xmlNewProp(reference, BAD_CAST "namespace", BAD_CAST schema.namespaceURI->c_str()) == nullptr)
      return nullptr;
    // A location held in memory stays exactly as given so that it can be looked up under that
    // name; only disk paths become URLs.
    const std::string location = schema.inMemory ? schema.path : FileUrl(schema.path);
    if (xmlNewProp(reference, BAD_CAST "schemaLocation", BAD_CAST location.c_str()) == nullptr)
      return nullptr;
  }
  return doc;
}

std::string DescribeCompileError(const shared::ErrorCapture& errors) {
  if (!errors.has_error()) return "The schema could not be compiled";
  const shared::CapturedError error = errors.first_error();
  std::string description = "The schema could not be compiled: ";
  description += error.message;
  if (error.file.empty()) return description;
  description += " (";
  description += error.file;
  if (error.line > 0) description += ':' + std::to_string(error.line);
  description += ')';
  return description;
}

std::vector<shared::FileStamp> Distinct(std::vector<shared::FileStamp> files) {
  // std::unique removes only equal neighbours, so the sort has to come first.
  std::sort(files.begin(), files.end(),
            [](const shared::FileStamp& a, const shared::FileStamp& b) { return a.path < b.path; });
  files.erase(std::unique(files.begin(), files.end()), files.end());
  return files;
}

}  // namespace

CompiledSchema CompileSchemaSet(const std::vector<ResolvedSchema>& set,
                                const shared::MemoryDocuments* memory) {
  CompiledSchema compiled;
  shared::ErrorCapture errors;
  const shared::ScopedErrorRoute redirect(errors);
  const shared::ScopedLocalEntityLoader loader(memory);
  // Declared before parser and so destroyed after it, because the parser context works on this
  // document without owning it.
  shared::OwnedDoc wrapper;
  ParserContextPtr parser;
  // A lone schema is opened by its path and its namespaceURI plays no part. An empty set takes the
  // wrapper branch too and gives a wrapper without references.
  if (set.size() == 1) {
    parser.reset(xmlSchemaNewParserCtxt(set.front().path.c_str()));
  } else {
    wrapper = WrapperSchema(set);
    if (wrapper) parser.reset(xmlSchemaNewDocParserCtxt(wrapper.get()));
  }
  if (!parser) {
    compiled.failure = "Out of memory while compiling the schema";
    return compiled;
  }
  xmlSchemaSetParserStructuredErrors(parser.get(), &shared::ErrorCapture::OnStructuredError, &errors);
  compiled.schema.reset(xmlSchemaParse(parser.get()));
  // libxml2 can return a schema although an import was not loaded, so a refusal is tested first
  // and discards even a successful result.
  if (!loader.first_refusal().empty()) {
    compiled.schema.reset();
    compiled.failure = "The schema could not be read: " + loader.first_refusal();
  } else if (!compiled.schema) {
    compiled.failure = DescribeCompileError(errors);
  }
  // Read after the parse, once the loader has met the imports and includes as well; the list is
  // filled on failure too.
  compiled.files = Distinct(loader.files_read());
  return compiled;
}

}  // namespace xmldom::validation
