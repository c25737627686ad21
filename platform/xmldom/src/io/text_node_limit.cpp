// SPDX-License-Identifier: MIT
#include "io/text_node_limit.h"

#include <libxml/SAX2.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include <new>
#include <string>
#include <utility>

#include "shared/thread_state.h"

namespace xmldom::io {
namespace {

XMLDOM_THREAD_STATE std::size_t t_max_bytes = kMaxTextNodeBytes;

std::string LimitReason() {
  try {
    return "A text node or CDATA section is longer than " + std::to_string(t_max_bytes) +
           " bytes, the most the parser builds";
  } catch (const std::bad_alloc&) {
    return {};
  }
}

// The length of the node of `type` (text or CDATA) that content arriving now
// is appended to; 0 when it starts a new one. libxml2 tracks it in nodelen,
// except after an entity's content was copied in (nodemem 0), when it
// measures the node.
std::size_t GrowingLength(const xmlParserCtxt& ctxt, xmlElementType type) noexcept {
  const xmlNode* last = ctxt.node->last;
  if (last == nullptr || last->type != type || (type == XML_TEXT_NODE && last->name != xmlStringText))
    return 0;
  return static_cast<std::size_t>(ctxt.nodemem != 0 ? ctxt.nodelen : xmlStrlen(last->content));
}

// A fatal error through the context's own channel, where the parser's own
// errors go, with the position; then the parse stops.
void RefuseContent(xmlParserCtxtPtr ctxt) noexcept {
  std::string reason = LimitReason();
  xmlError error{};
  error.domain = XML_FROM_PARSER;
  error.code = XML_ERR_INTERNAL_ERROR;
  error.level = XML_ERR_FATAL;
  error.message = reason.data();
  if (ctxt->input != nullptr) {
    error.file = const_cast<char*>(ctxt->input->filename);
    error.line = ctxt->input->line;
    error.int2 = ctxt->input->col;
  }
  if (ctxt->sax->serror != nullptr) ctxt->sax->serror(ctxt, &error);
  ctxt->wellFormed = 0;
  xmlStopParser(ctxt);
}

// libxml2's handler `append` for content of `type`, with our limit instead of its own.
template <xmlElementType type, void (*append)(void*, const xmlChar*, int)>
void Append(void* context, const xmlChar* text, int length) noexcept {
  auto* ctxt = static_cast<xmlParserCtxtPtr>(context);
  // The common case, at the cost of one comparison: nodelen is at least what
  // libxml2 checks its own limit against, and below both limits nothing needs
  // doing. (After an entity's content was copied in, libxml2 measures the
  // node once, unchecked; the next piece is checked again.)
  const std::size_t bound = static_cast<std::size_t>(ctxt->nodelen) + static_cast<std::size_t>(length);
  if (bound <= XML_MAX_TEXT_LENGTH && bound <= t_max_bytes) {
    append(context, text, length);
    return;
  }
  if (ctxt->node != nullptr && GrowingLength(*ctxt, type) + static_cast<std::size_t>(length) > t_max_bytes) {
    RefuseContent(ctxt);
    return;
  }
  const int options = ctxt->options;
  ctxt->options |= XML_PARSE_HUGE;
  append(context, text, length);
  ctxt->options = options;
}

}  // namespace

void LimitTextNodes(xmlParserCtxtPtr ctxt) noexcept {
  ctxt->sax->characters = &Append<XML_TEXT_NODE, xmlSAX2Characters>;
  // White space the parser deems ignorable is text like any other (this also
  // undoes the handler that drops it, which xmlKeepBlanksDefault(0) makes
  // libxml2's default for every new context).
  ctxt->sax->ignorableWhitespace = &Append<XML_TEXT_NODE, xmlSAX2Characters>;
  // Adjacent CDATA sections join into one node, under the same limit.
  ctxt->sax->cdataBlock = &Append<XML_CDATA_SECTION_NODE, xmlSAX2CDataBlock>;
}

ScopedTextNodeLimit::ScopedTextNodeLimit(xmlParserCtxtPtr ctxt, std::size_t max_bytes) noexcept
    : m_previous(std::exchange(t_max_bytes, max_bytes)) {
  LimitTextNodes(ctxt);
}

ScopedTextNodeLimit::~ScopedTextNodeLimit() { t_max_bytes = m_previous; }

}  // namespace xmldom::io
