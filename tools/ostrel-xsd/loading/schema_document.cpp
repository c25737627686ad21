// SPDX-License-Identifier: MIT
#include "loading/schema_document.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <cstring>
#include <utility>

#include "file_access.h"
#include "model/qualified_name.h"
#include "ostrel/xmldom/schema_set_check.h"

namespace ostrel::xsd {
namespace {

// Parses with line numbers, never from the network and without external
// entities; libxml2's first error becomes the message instead of reaching
// standard error.
class FirstErrorCapture {
 public:
  FirstErrorCapture() {
    // libxml2 keeps this object's address until the destructor runs, so the object must outlive
    // the parse and cannot be copied.
    xmlSetStructuredErrorFunc(this, &FirstErrorCapture::Capture);
    xmlSetGenericErrorFunc(nullptr, &FirstErrorCapture::Ignore);
  }
  ~FirstErrorCapture() {
    // Null brings back libxml2's default handling, not a handler that was set before.
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    xmlSetGenericErrorFunc(nullptr, nullptr);
  }
  FirstErrorCapture(const FirstErrorCapture&) = delete;
  FirstErrorCapture& operator=(const FirstErrorCapture&) = delete;

  const std::string& Message() const noexcept { return m_sMessage; }
  int Line() const noexcept { return m_nLine; }
  int Column() const noexcept { return m_column; }

 private:
  static void Capture(void* self, xmlErrorPtr error) {
    auto* capture = static_cast<FirstErrorCapture*>(self);
    // A message already stored marks the first error as taken. Warnings are below XML_ERR_ERROR
    // and pass without a trace.
    if (error == nullptr || !capture->m_sMessage.empty() || error->level < XML_ERR_ERROR) return;
    capture->m_sMessage = error->message != nullptr ? error->message : "not well-formed";
    while (!capture->m_sMessage.empty() && capture->m_sMessage.back() == '\n') capture->m_sMessage.pop_back();
    capture->m_nLine = error->line;
    capture->m_column = error->int2;  // where libxml2's parser knows it
  }
  static void Ignore(void* /*context*/, const char* /*format*/, ...) {}

  std::string m_sMessage;
  int m_nLine = 0;
  int m_column = 0;
};

}  // namespace

SchemaDocument::SchemaDocument(std::string path, std::string shownName, XmlDocPtr doc)
    : m_sPath(std::move(path)), m_shownName(std::move(shownName)), m_doc(std::move(doc)) {
  // Root() reads m_doc, which the initializer list has filled by now.
  m_declaredNamespace = Attribute(Root(), "targetNamespace");
}

SchemaDocument SchemaDocument::Read(const std::string& path, const std::string& shownName) {
  XmlDocPtr doc;
  {
    // The handlers are in place only within this block; the document outlives it.
    const FirstErrorCapture errors;
    // Entity references stay as nodes, since substitution is not asked for; EmbedSchemas resolves
    // them in its copy. XML_PARSE_BIG_LINES keeps line numbers above 65535 usable in messages.
    constexpr int kOptions = XML_PARSE_NONET | XML_PARSE_BIG_LINES;
    // The text of a known schema is parsed from memory, and no file is opened for it. The path
    // still becomes the document's URL.
    if (const auto known = xmldom::KnownSchemaText(path)) {
      doc.reset(
          xmlReadMemory(known->data(), static_cast<int>(known->size()), path.c_str(), nullptr, kOptions));
    } else {
      const FileDescriptor file = OpenToRead(path, shownName, "schema file");
      doc.reset(xmlReadFd(file.Get(), path.c_str(), nullptr, kOptions));
    }
    // Without a captured error the line is 0, and the message then names the file alone.
    if (!doc) {
      throw GeneratorError(
          {shownName, errors.Line(), errors.Column()},
          errors.Message().empty() ? "cannot be read" : "not well-formed: " + errors.Message());
    }
  }
  SchemaDocument document(path, shownName, std::move(doc));
  // A null root fails this test as well.
  if (!IsSchemaElement(document.Root(), "schema")) {
    throw GeneratorError(document.Where(document.Root()), "the root element is no xs:schema");
  }
  return document;
}

// The namespace URI decides, not the prefix, so xs:include and xsd:include are alike. The type is
// tested before `ns`, because nodes of other kinds, such as a DTD, need not have that field.
bool IsSchemaElement(const xmlNode* node, std::string_view localName) {
  return node != nullptr && node->type == XML_ELEMENT_NODE && node->ns != nullptr &&
         std::strcmp(reinterpret_cast<const char*>(node->ns->href), kSchemaNamespace) == 0 &&
         localName == reinterpret_cast<const char*>(node->name);
}

// An attribute written with an empty value gives an empty string, which callers can tell from a
// missing one. libxml2 returns an allocated copy, which XmlCharPtr frees.
std::optional<std::string> Attribute(const xmlNode* node, const char* name) {
  if (node == nullptr) return std::nullopt;
  XmlCharPtr value(xmlGetNoNsProp(node, BAD_CAST name));
  if (!value) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(value.get()));
}

}  // namespace ostrel::xsd
