// SPDX-License-Identifier: MIT
// Record writers: a document of any size written one element at a time, in
// memory bounded by the largest element rather than by the document.
//
// The writer is made over a document that holds the XML declaration (its
// encoding is the file's) and the document element, and writes what save
// would write of that document, in pieces: the declaration and whatever
// precedes the document element at once, then the document element's start
// tag. From then on the caller adds children to the innermost open element
// (the document element, at first) and the writer writes them, each exactly
// as save writes it in place, and removes them from the tree (a node
// somebody still holds lives on, detached). An element can be opened
// instead: its start tag is written, and what is added to it goes inside it
// until it is closed. Commit closes what is open, writes what follows the
// document element and puts the file in place.
//
// Saved as save saves: into a temporary file beside the target, renamed over
// it only at commit, so that a failed or abandoned write (a writer released
// without commit) leaves an existing file as it was and nothing behind; the
// encodings save refuses are refused here when the writer is made, and what
// save would refuse in a part (a name the encoding cannot hold, content
// beyond what the parser reads) is refused before that part is written.
//
// With the document's Indent property set, the writer lays the markup out as
// save does then: each element, comment and processing instruction added to
// an open element on a line of its own (white-space text left out), and each
// part indented within; an open element under xml:space="preserve" is
// written as it is, and one that is given other text is from then on (what
// it was given before stays indented, so text goes before its elements).
#pragma once

#include <cstdint>
#include <string>

#include "ostrel/com/ptr.h"
#include "ostrel/xmldom.h"

namespace xmldom {

class IXMLRecordWriter : public com::IUnknown {
 public:
  static constexpr IID iid{0x5a7c2e10, 0x3b4d, 0x4f61, {0x8e, 0x2a, 0x91, 0x0c, 0x6d, 0x3f, 0x42, 0x18}};

  // Writes the children of the innermost open element, in their order, and
  // removes them from it.
  virtual HRESULT writeChildren() = 0;
  // `element`, a child element of the innermost open element, becomes the
  // innermost open element: the children before it and its start tag are
  // written; its own children are written with what is added to it later.
  virtual HRESULT open(IXMLDOMNode* element) = 0;
  // Writes what is left of the innermost open element and its end tag, and
  // removes it from its parent. The document element is closed by commit.
  virtual HRESULT close() = 0;
  // Closes every open element, writes the document element's end tag and
  // what follows it, and replaces the target with the file written. A
  // writer that failed, or was committed, refuses every later call.
  virtual HRESULT commit() = 0;
  // The innermost open element (the document element at first), one
  // reference for the caller.
  virtual HRESULT get_openElement(IXMLDOMNode** out) = 0;
  // How many elements are open: 1 while only the document element is.
  virtual HRESULT get_openCount(std::int32_t* out) = 0;
  // How many children of the innermost open element wait to be written.
  virtual HRESULT get_pendingCount(std::int32_t* out) = 0;

 protected:
  ~IXMLRecordWriter() = default;
};

using IXMLRecordWriterPtr = com::ComPtr<IXMLRecordWriter>;

// Starts writing `document` (one of the DOM service's, with a document
// element) to the local file `path` (UTF-8), with one reference for the
// caller in `*out`: the file is created beside the target and what precedes
// the document element's content is written. An encoding save refuses, a
// target that cannot be written or a document without a document element
// fail with the reason as the error information.
OSTREL_XMLDOM_API HRESULT CreateRecordWriter(const std::string& path, IXMLDOMDocument2* document,
                                             IXMLRecordWriter** out) noexcept;

}  // namespace xmldom
