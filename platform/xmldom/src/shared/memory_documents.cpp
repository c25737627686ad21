// SPDX-License-Identifier: MIT
#include "shared/memory_documents.h"

#include <libxml/parserInternals.h>

#include <climits>

namespace xmldom::shared {

void MemoryDocuments::Add(std::string location, std::string text) {
  m_texts.emplace(std::move(location), std::move(text));
}

const std::string* MemoryDocuments::Find(std::string_view location) const {
  // The map's std::less<> compares a string_view with the stored keys directly, so no std::string
  // is built. The pointer returned outlives later calls of Add, since a std::map never moves its
  // entries.
  const auto found = m_texts.find(location);
  return found == m_texts.end() ? nullptr : &found->second;
}

xmlParserInputPtr NewMemoryInput(std::string_view location, std::string_view text, xmlParserCtxtPtr context) {
  // The libxml2 call below takes its length as an int, which a larger text would overflow.
  if (text.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
  // The buffer takes its own copy of the text.
  xmlParserInputBufferPtr buffer =
      xmlParserInputBufferCreateMem(text.data(), static_cast<int>(text.size()), XML_CHAR_ENCODING_NONE);
  if (buffer == nullptr) return nullptr;
  xmlParserInputPtr input = xmlNewIOInputStream(context, buffer, XML_CHAR_ENCODING_NONE);
  if (input == nullptr) {
    xmlFreeParserInputBuffer(buffer);
    return nullptr;
  }
  const std::string name(location);
  input->filename = reinterpret_cast<const char*>(xmlStrdup(reinterpret_cast<const xmlChar*>(name.c_str())));
  if (input->filename == nullptr) {
    // The input owns the buffer by now, so freeing it frees both.
    xmlFreeInputStream(input);
    return nullptr;
  }
  return input;
}

}  // namespace xmldom::shared
