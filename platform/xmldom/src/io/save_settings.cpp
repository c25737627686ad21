// SPDX-License-Identifier: MIT
#include "io/save_settings.h"

#include <libxml/globals.h>

namespace xmldom::io {
namespace {

// Lent to a document, not allocated for it: xmlFreeDoc would try to free it, so the guard must end
// first.
const xmlChar kAnyEncoding[] = "UTF-8";

}  // namespace

ScopedSaveSettings::ScopedSaveSettings(xmlDocPtr doc) noexcept : m_previousNoEmptyTags(xmlSaveNoEmptyTags) {
  xmlSaveNoEmptyTags = 0;
  if (doc != nullptr && doc->encoding == nullptr) {
    doc->encoding = kAnyEncoding;
    m_markedDoc = doc;
  }
}

ScopedSaveSettings::~ScopedSaveSettings() {
  // Null unless the constructor lent the encoding, so a document's own is kept.
  if (m_markedDoc != nullptr) m_markedDoc->encoding = nullptr;
  xmlSaveNoEmptyTags = m_previousNoEmptyTags;
}

}  // namespace xmldom::io
