// SPDX-License-Identifier: MIT
#include "io/encoding_readback.h"

#include <libxml/parser.h>
#include <libxml/xmlIO.h>

#include <new>

#include "shared/error_capture.h"
#include "shared/libxml_owned.h"
#include "shared/xml_chars.h"

namespace xmldom::io {
namespace {

// Every character markup is written with: a document type, references,
// comments, processing instructions and CDATA sections.
constexpr std::string_view kProbeBody =
    "<!DOCTYPE a [<!ENTITY e \"x\">]>\n<a b=\"c&amp;\">d<!--x--><?p q?><![CDATA[y]]>&e;</a>\n";

int AppendBytes(void* context, const char* buffer, int length) {
  try {
    static_cast<std::string*>(context)->append(buffer, static_cast<std::size_t>(length));
    return length;
  } catch (const std::bad_alloc&) {
    return -1;
  }
}

// `text` (UTF-8) as the encoder for `encoding` writes it in a save, byte
// order mark included; empty when the encoder cannot be had.
std::string Encoded(std::string_view text, const std::string& encoding) {
  std::string bytes;
  xmlCharEncodingHandlerPtr encoder = xmlFindCharEncodingHandler(encoding.c_str());
  if (encoder == nullptr) return bytes;
  // The output buffer takes the encoder and closes it with itself.
  xmlOutputBufferPtr output = xmlOutputBufferCreateIO(&AppendBytes, nullptr, &bytes, encoder);
  if (output == nullptr) {
    xmlCharEncCloseFunc(encoder);
    return {};
  }
  xmlOutputBufferWrite(output, static_cast<int>(text.size()), text.data());
  return xmlOutputBufferClose(output) < 0 ? std::string() : bytes;
}

// Whether the parser takes a file in `encoding` for EBCDIC: by the first
// bytes of the declaration.
bool ReadAsEbcdic(const std::string& encoding) {
  const std::string start = Encoded("<?xm", encoding);
  return start.size() == 4 && xmlDetectCharEncoding(reinterpret_cast<const unsigned char*>(start.data()), 4) ==
                                  XML_CHAR_ENCODING_EBCDIC;
}

bool IsProbe(const xmlDoc* doc) {
  const xmlNode* root = xmlDocGetRootElement(doc);
  if (doc->intSubset == nullptr || root == nullptr || shared::View(root->name) != "a") return false;
  const shared::XmlMallocated<xmlChar> value(xmlGetProp(root, BAD_CAST "b"));
  if (shared::View(value.get()) != "c&") return false;
  constexpr xmlElementType kChildren[] = {XML_TEXT_NODE, XML_COMMENT_NODE, XML_PI_NODE,
                                          XML_CDATA_SECTION_NODE, XML_ENTITY_REF_NODE};
  const xmlNode* child = root->children;
  for (const xmlElementType type : kChildren) {
    if (child == nullptr || child->type != type) return false;
    child = child->next;
  }
  return child == nullptr && shared::View(root->children->content) == "d";
}

}  // namespace

std::string DeclarationLineEnd(std::size_t declaration_length, const std::string& encoding) {
  const std::size_t line = declaration_length + 1;
  if (line >= kEbcdicFirstBytesReadAlike || !ReadAsEbcdic(encoding)) return "\n";
  return std::string(kEbcdicFirstBytesReadAlike - line, ' ') + "\n";
}

bool ParserReadsBack(std::string_view declaration, const std::string& encoding) {
  shared::ErrorCapture sink;
  const shared::ScopedErrorRoute route(sink);
  std::string probe(declaration);
  probe += DeclarationLineEnd(declaration.size(), encoding);
  probe += kProbeBody;
  const std::string bytes = Encoded(probe, encoding);
  if (bytes.empty()) return false;
  const shared::OwnedParserContext ctxt(xmlNewParserCtxt());
  if (!ctxt) throw std::bad_alloc();
  sink.Attach(ctxt.get());
  const shared::OwnedDoc doc(xmlCtxtReadMemory(ctxt.get(), bytes.data(), static_cast<int>(bytes.size()),
                                               nullptr, nullptr, XML_PARSE_NONET));
  if (sink.out_of_memory()) throw std::bad_alloc();
  return doc && ctxt->wellFormed != 0 && IsProbe(doc.get());
}

}  // namespace xmldom::io
