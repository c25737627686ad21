// SPDX-License-Identifier: MIT
#include "io/save_settings.h"

#include <libxml/globals.h>

namespace xmldom::io {
namespace {

const xmlChar kAnyEncoding[] = "UTF-8";

}  // namespace

ScopedSaveSettings::ScopedSaveSettings(xmlDocPtr doc) noexcept : previous_no_empty_tags_(xmlSaveNoEmptyTags) {
  xmlSaveNoEmptyTags = 0;
  // A document with its own encoding is left alone, and `marked_doc_` stays null.
  if (doc != nullptr && doc->encoding == nullptr) {
    doc->encoding = kAnyEncoding;
    marked_doc_ = doc;
  }
}

ScopedSaveSettings::~ScopedSaveSettings() {
  // The static string must be taken back before the document is freed, as xmlFreeDoc would free
  // it.
  if (marked_doc_ != nullptr) marked_doc_->encoding = nullptr;
  xmlSaveNoEmptyTags = previous_no_empty_tags_;
}

}  // namespace xmldom::io
