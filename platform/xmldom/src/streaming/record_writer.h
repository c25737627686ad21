// SPDX-License-Identifier: MIT
// The engine of a record writer: one libxml2 save context over a temporary
// file for the whole document, fed what save would write in the order save
// would write it. The document element and every opened element stay in
// their document with what they hold, so that each part is written as it
// stands in place (its namespace declarations where save puts them) and
// removed once written; the start and end tags of open elements are written
// apart, the start tag as libxml2 writes it.
#pragma once

#include <libxml/tree.h>

#include <optional>
#include <string>
#include <vector>

#include "io/atomic_file_replacement.h"
#include "io/file_output.h"
#include "io/indentation.h"
#include "io/save_encoding.h"
#include "ostrel/com/hresult.h"
#include "shared/error_capture.h"
#include "shared/libxml_owned.h"

namespace xmldom::streaming {

class RecordWriter {
 public:
  RecordWriter() = default;
  RecordWriter(const RecordWriter&) = delete;
  RecordWriter& operator=(const RecordWriter&) = delete;

  // Checks the encoding, creates the temporary file and writes what comes
  // before the document element's content, laid out as `layout` says (as
  // save lays it out). Throws std::bad_alloc.
  com::HRESULT Begin(const std::string& path, xmlDocPtr doc, io::Layout layout, std::string& error);
  com::HRESULT WriteChildren(std::string& error);
  com::HRESULT Open(xmlNodePtr element, std::string& error);
  com::HRESULT Close(std::string& error);
  com::HRESULT Commit(std::string& error);

  xmlNodePtr open_element() const noexcept { return m_open.back().element; }
  std::size_t open_count() const noexcept { return m_open.size(); }

 private:
  // Whether a call may write: not after a failure or the commit.
  com::HRESULT Usable(std::string& error) const;
  com::HRESULT WriteChildrenBefore(const xmlNode* stop);
  com::HRESULT WritePart(xmlNodePtr part);
  com::HRESULT WriteStartTag(xmlNodePtr element);
  com::HRESULT WriteEndTag(const xmlNode* element);
  // Opens `element` as the innermost open element, its start tag written.
  com::HRESULT Enter(xmlNodePtr element);
  // Closes the innermost open element with its end tag.
  com::HRESULT Leave();
  com::HRESULT WriteTopLevel(xmlNodePtr node);
  com::HRESULT WriteNewline();
  com::HRESULT WriteMarkup(const std::string& markup);
  // The outcome of a write: a write failure of the file, or libxml2's.
  com::HRESULT Written(com::HRESULT hr);
  // Keeps the first failure; every later call reports it.
  com::HRESULT Failed(com::HRESULT hr, std::string& error);

  std::string m_path;
  xmlDocPtr m_doc = nullptr;
  // An open element, and how its content is laid out: indented (until it is
  // given text other than white space) and whether anything was written in
  // it yet, or as built.
  struct SOpenElement {
    xmlNodePtr element;
    bool preserved;  // xml:space="preserve" in effect for its content
    bool indented;
    bool written = false;
  };
  std::vector<SOpenElement> m_open;
  io::Layout m_layout = io::Layout::AsBuilt;
  io::AtomicFileReplacement m_file;
  io::FileOutput m_output{-1};
  std::optional<io::SaveEncoding> m_encoding;
  shared::ErrorCapture m_capture;
  shared::OwnedSaveContext m_save;
  std::string m_failure;
  com::HRESULT m_failed = com::S_OK;
  bool m_committed = false;
};

}  // namespace xmldom::streaming
