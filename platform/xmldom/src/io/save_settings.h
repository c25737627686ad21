// SPDX-License-Identifier: MIT
// libxml2 save settings that would otherwise come from the process or the
// document, held fixed for one of our serialisations and restored afterwards.
#pragma once

#include <libxml/tree.h>

namespace xmldom::io {

// - xmlSaveNoEmptyTags (process-wide, a host may set it) is off while save
//   contexts are created, so empty elements are always written as <a/>.
// - A document without an encoding makes libxml2 write every non-ASCII
//   character of an attribute value as a character reference, whatever the
//   output encoding; it is given one for the guard's lifetime, so attribute
//   values are encoded like text (raw, or a reference where the output
//   encoding cannot hold the character).
class ScopedSaveSettings {
 public:
  explicit ScopedSaveSettings(xmlDocPtr doc) noexcept;
  ~ScopedSaveSettings();
  ScopedSaveSettings(const ScopedSaveSettings&) = delete;
  ScopedSaveSettings& operator=(const ScopedSaveSettings&) = delete;

 private:
  int m_previousNoEmptyTags;
  xmlDocPtr m_markedDoc = nullptr;
};

}  // namespace xmldom::io
