// SPDX-License-Identifier: MIT
#include "streaming/record_writer.h"

#include <cstring>
#include <new>

#include "io/node_writer.h"
#include "io/reload_limits.h"
#include "io/save_settings.h"
#include "shared/xml_chars.h"
#include "tree/lifetime.h"
#include "tree/xml_declaration.h"

namespace xmldom::streaming {
namespace {

// Writes a document to a file part by part and discards each part from the tree once it is
// written, so a large document need not be held whole. Begin checks the document, starts the file
// and writes up to the root's start tag. WriteChildren, Open and Close then move a stack of open
// elements, m_open, forward through the content, and Commit closes what is still open, writes the
// nodes after the root and completes the file. The writes share one libxml2 save context, and a
// failure recorded on the way makes Usable refuse later calls.
std::string QualifiedName(const xmlNode& element) {
  std::string name;
  if (element.ns != nullptr && element.ns->prefix != nullptr) {
    name.append(shared::View(element.ns->prefix)).append(1, ':');
  }
  return name.append(shared::View(element.name));
}

std::string EndTag(const xmlNode& element) {
  return std::string("</").append(QualifiedName(element)).append(1, '>');
}

// The start tag libxml2 writes for `element` as it stands: the element is
// written with one empty text child in place of its children (so that it
// is not written as an empty-element tag), and what comes before its end
// tag is the start tag.
std::string StartTagMarkup(xmlNodePtr element) {
  const shared::OwnedNode placeholder(xmlNewDocText(element->doc, BAD_CAST ""));
  const shared::OwnedBuffer buffer(xmlBufferCreate());
  if (!placeholder || !buffer) throw std::bad_alloc();
  xmlNodePtr children = element->children;
  xmlNodePtr last = element->last;
  // Only the element's own two child pointers are swapped. The real children keep their parent and
  // sibling links, so putting the pointers back restores the tree.
  placeholder->parent = element;
  element->children = element->last = placeholder.get();
  int written = -1;
  {
    const io::ScopedSaveSettings settings(element->doc);
    if (xmlSaveCtxtPtr save = xmlSaveToBuffer(buffer.get(), "UTF-8", io::kSaveOptions)) {
      written = xmlSaveTree(save, element);
      if (xmlSaveClose(save) < 0) written = -1;
    }
  }
  // Restored before a failure is thrown, so the caller's tree is whole either way.
  element->children = children;
  element->last = last;
  placeholder->parent = nullptr;
  if (written < 0) throw std::bad_alloc();
  std::string markup(reinterpret_cast<const char*>(xmlBufferContent(buffer.get())),
                     static_cast<std::size_t>(xmlBufferLength(buffer.get())));
  // For `<p:a x="1"></p:a>` the last six characters, the length of `</p:a>`, are cut off, which
  // leaves `<p:a x="1">`.
  markup.resize(markup.size() - EndTag(*element).size());
  return markup;
}

}  // namespace

com::HRESULT RecordWriter::Begin(const std::string& path, xmlDocPtr doc, io::Layout layout,
                                 std::string& error) {
  m_layout = layout;
  m_path = path;
  m_doc = doc;
  xmlNodePtr root = xmlDocGetRootElement(doc);
  if (root == nullptr) {
    error = "Cannot save to '" + path + "': the document has no document element";
    return com::E_FAIL;
  }
  std::string refusal;
  m_encoding = io::SaveEncodingOf(*doc, refusal);
  if (m_encoding) {
    // The nodes before the root and the root itself are checked before m_file.Begin, so a refused
    // document starts no output. Content added later is checked in WritePart.
    for (xmlNodePtr node = doc->children; node != root && refusal.empty(); node = node->next) {
      refusal = io::ContentRefusal(*node, *m_encoding);
    }
  }
  if (refusal.empty()) refusal = io::ContentRefusal(*root, *m_encoding);
  if (!refusal.empty()) {
    error = "Cannot save to '" + path + "': " + refusal;
    return com::E_FAIL;
  }
  if (const com::HRESULT hr = m_file.Begin(path, error); com::FAILED(hr)) return hr;
  m_output.fd = m_file.fd();
  {
    const shared::ScopedErrorRoute route(m_capture);
    const io::ScopedSaveSettings settings(m_doc);
    // No close callback is given: closing the save context leaves the descriptor to m_file, which
    // still has to commit.
    m_save.reset(
        xmlSaveToIO(&io::WriteToFile, nullptr, &m_output, m_encoding->name.c_str(), io::kSaveOptions));
  }
  if (!m_save) return Failed(com::E_OUTOFMEMORY, error);
  com::HRESULT hr = com::S_OK;
  for (xmlNodePtr node = doc->children; node != root && com::SUCCEEDED(hr); node = node->next) {
    hr = WriteTopLevel(node);
  }
  // Only the start tag is written here; the root's children wait for WriteChildren, Open or
  // Commit.
  if (com::SUCCEEDED(hr)) hr = Enter(root);
  return com::FAILED(hr) ? Failed(hr, error) : hr;
}

com::HRESULT RecordWriter::Usable(std::string& error) const {
  if (m_committed) {
    error = "The document was written to '" + m_path + "' already";
    return com::E_FAIL;
  }
  // A failure is final: later calls get the same code and message again, and nothing more is
  // written after a broken part.
  if (com::FAILED(m_failed)) {
    error = m_failure;
    return m_failed;
  }
  return com::S_OK;
}

com::HRESULT RecordWriter::WriteChildren(std::string& error) {
  if (const com::HRESULT hr = Usable(error); com::FAILED(hr)) return hr;
  const com::HRESULT hr = WriteChildrenBefore(nullptr);
  return com::FAILED(hr) ? Failed(hr, error) : hr;
}

com::HRESULT RecordWriter::Open(xmlNodePtr element, std::string& error) {
  if (const com::HRESULT hr = Usable(error); com::FAILED(hr)) return hr;
  // A wrong element is refused without being recorded as a failure, so the writer can still be
  // used afterwards.
  if (element == nullptr || element->type != XML_ELEMENT_NODE || element->parent != open_element()) {
    error = "Only a child element of the innermost open element can be opened";
    return com::E_INVALIDARG;
  }
  // The siblings before `element` are written and discarded first, which keeps document order and
  // makes it the first child left.
  com::HRESULT hr = WriteChildrenBefore(element);
  if (com::SUCCEEDED(hr)) hr = Enter(element);
  return com::FAILED(hr) ? Failed(hr, error) : hr;
}

com::HRESULT RecordWriter::Close(std::string& error) {
  if (const com::HRESULT hr = Usable(error); com::FAILED(hr)) return hr;
  if (m_open.size() == 1) {
    error = "The document element is closed by the commit";
    return com::E_INVALIDARG;
  }
  xmlNodePtr element = open_element();
  com::HRESULT hr = WriteChildrenBefore(nullptr);
  if (com::SUCCEEDED(hr)) hr = Leave();
  if (com::FAILED(hr)) return Failed(hr, error);
  // The closed element must leave the tree, since WriteChildrenBefore on its parent starts at the
  // first child and would write it a second time.
  tree::UnlinkAndDiscard(element);
  tree::TreeChanged(m_doc);
  return com::S_OK;
}

com::HRESULT RecordWriter::Commit(std::string& error) {
  if (const com::HRESULT hr = Usable(error); com::FAILED(hr)) return hr;
  com::HRESULT hr = com::S_OK;
  // Close records its own failure, so the code is passed on as it is. With only the document
  // element open the loop does not run and hr stays S_OK.
  while (m_open.size() > 1 && com::SUCCEEDED(hr = Close(error))) {
  }
  if (com::FAILED(hr)) return hr;
  xmlNodePtr root = open_element();
  // The root is finished here by hand because Close refuses the last open element.
  hr = WriteChildrenBefore(nullptr);
  if (com::SUCCEEDED(hr)) hr = Leave();
  if (com::SUCCEEDED(hr)) hr = WriteNewline();
  for (xmlNodePtr node = root->next; node != nullptr && com::SUCCEEDED(hr); node = node->next) {
    hr = WriteTopLevel(node);
  }
  if (com::SUCCEEDED(hr)) {
    const shared::ScopedErrorRoute route(m_capture);
    // xmlSaveClose frees the context as well as flushing it, hence the release. Its result is
    // checked before the file is committed, because buffered output may fail only now.
    hr = Written(xmlSaveClose(m_save.release()) < 0 ? com::E_FAIL : com::S_OK);
  }
  if (com::FAILED(hr)) return Failed(hr, error);
  // The reason is already in `error`, so the failure is recorded directly; Failed would overwrite
  // it with m_failure.
  if (hr = m_file.Commit(error); com::FAILED(hr)) {
    m_failed = hr;
    m_failure = error;
    return hr;
  }
  m_committed = true;
  return com::S_OK;
}

com::HRESULT RecordWriter::WriteChildrenBefore(const xmlNode* stop) {
  xmlNodePtr parent = open_element();
  // A null `stop` empties the element. Since written children are discarded, the first child is
  // the next one to write; a child whose write failed stays in the tree.
  while (parent->children != nullptr && parent->children != stop) {
    xmlNodePtr child = parent->children;
    if (const com::HRESULT hr = WritePart(child); com::FAILED(hr)) return hr;
    tree::UnlinkAndDiscard(child);
    tree::TreeChanged(m_doc);
  }
  return com::S_OK;
}

// What save would refuse in the part is refused before any of it is
// written: the file so far stays a good beginning.
com::HRESULT RecordWriter::WritePart(xmlNodePtr part) {
  io::ReadLimits limits;
  // The open elements around the part use up nesting levels: with three open, the part may nest
  // three levels less than the limit.
  limits.depth -= m_open.size();
  if (std::string refusal = io::ContentRefusal(*part, *m_encoding, limits); !refusal.empty()) {
    m_failure = "Cannot save to '" + m_path + "': " + refusal;
    return com::E_FAIL;
  }
  SOpenElement& parent = m_open.back();
  const int depth = static_cast<int>(m_open.size());
  // Success here lets WriteChildrenBefore discard the skipped text.
  if (parent.indented && io::IsWhiteSpaceText(part)) return com::S_OK;  // the indentation stands in for it
  // In `<p> <b/>text<c/></p>`, b gets a line of its own, the text turns indentation off, and c and
  // the end tag then follow it directly.
  if (parent.indented && part->type != XML_ELEMENT_NODE && part->type != XML_COMMENT_NODE &&
      part->type != XML_PI_NODE)
    parent.indented = false;  // text: the rest as it is
  if (parent.indented) {
    if (const com::HRESULT hr = WriteMarkup(io::LineStart(depth)); com::FAILED(hr)) return hr;
    parent.written = true;
  }
  const shared::ScopedErrorRoute route(m_capture);
  const io::ScopedSaveSettings settings(m_doc);
  return Written(
      io::WriteInPlace(m_save.get(), part, depth, parent.indented ? m_layout : io::Layout::AsBuilt));
}

com::HRESULT RecordWriter::Enter(xmlNodePtr element) {
  // The parent's setting is passed in as the inherited one; the root has no parent entry and
  // starts from false.
  const bool preserved = io::PreservesSpace(element, !m_open.empty() && m_open.back().preserved);
  if (!m_open.empty() && m_open.back().indented) {
    if (const com::HRESULT hr = WriteMarkup(io::LineStart(static_cast<int>(m_open.size()))); com::FAILED(hr))
      return hr;
    m_open.back().written = true;
  }
  if (const com::HRESULT hr = WriteStartTag(element); com::FAILED(hr)) return hr;
  // Pushed after the start tag is written, so the line start above still counted only the
  // ancestors: level 1 for a child of the root.
  m_open.push_back({element, preserved, m_layout == io::Layout::Indented && !preserved});
  return com::S_OK;
}

com::HRESULT RecordWriter::Leave() {
  const SOpenElement open = m_open.back();
  // The end tag gets its own line only if something was indented inside, one level less than the
  // children: with two elements open, children start at level 2 and the end tag at 1. An element
  // with no content stays `<a></a>`.
  if (open.indented && open.written) {
    if (const com::HRESULT hr = WriteMarkup(io::LineStart(static_cast<int>(m_open.size()) - 1));
        com::FAILED(hr))
      return hr;
  }
  if (const com::HRESULT hr = WriteEndTag(open.element); com::FAILED(hr)) return hr;
  m_open.pop_back();
  return com::S_OK;
}

com::HRESULT RecordWriter::WriteStartTag(xmlNodePtr element) {
  const shared::ScopedErrorRoute route(m_capture);
  return Written(io::WriteMarkup(m_save.get(), StartTagMarkup(element)));
}

com::HRESULT RecordWriter::WriteEndTag(const xmlNode* element) {
  const shared::ScopedErrorRoute route(m_capture);
  return Written(io::WriteMarkup(m_save.get(), EndTag(*element)));
}

com::HRESULT RecordWriter::WriteTopLevel(xmlNodePtr node) {
  const shared::ScopedErrorRoute route(m_capture);
  const io::ScopedSaveSettings settings(m_doc);
  com::HRESULT hr = Written(io::WriteNode(m_save.get(), node, io::DeclarationForm::AsStored));
  // After the declaration, what a save writes there (an EBCDIC code page
  // needs spaces before the newline).
  if (com::SUCCEEDED(hr) && tree::IsXmlDeclaration(node)) {
    return Written(io::WriteMarkup(m_save.get(), m_encoding->afterDeclaration));
  }
  return com::FAILED(hr) ? hr : WriteNewline();
}

com::HRESULT RecordWriter::WriteNewline() { return WriteMarkup("\n"); }

com::HRESULT RecordWriter::WriteMarkup(const std::string& markup) {
  const shared::ScopedErrorRoute route(m_capture);
  return Written(io::WriteMarkup(m_save.get(), markup));
}

com::HRESULT RecordWriter::Written(com::HRESULT hr) {
  // An error number from the output is looked at before `hr`, so it counts as a failure even if
  // the call reported success, and its message names the system's reason.
  if (m_output.errorNumber != 0) {
    m_failure = "Cannot save to '" + m_path + "': " + std::strerror(m_output.errorNumber);
    return com::E_FAIL;
  }
  // No message is built here; Failed supplies one.
  if (hr == com::E_OUTOFMEMORY || m_capture.out_of_memory()) return com::E_OUTOFMEMORY;
  if (com::FAILED(hr)) {
    m_failure = "Cannot save to '" + m_path +
                "': " + m_capture.first_error("libxml2 reported a write failure").message;
  }
  return hr;
}

// Makes the failure permanent through m_failed, which Usable checks. A message set earlier is kept
// even when the code is out of memory.
com::HRESULT RecordWriter::Failed(com::HRESULT hr, std::string& error) {
  if (hr == com::E_OUTOFMEMORY && m_failure.empty())
    m_failure = "Out of memory while saving to '" + m_path + "'";
  m_failed = hr;
  error = m_failure;
  return hr;
}

}  // namespace xmldom::streaming
