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
  element->children = children;
  element->last = last;
  placeholder->parent = nullptr;
  if (written < 0) throw std::bad_alloc();
  std::string markup(reinterpret_cast<const char*>(xmlBufferContent(buffer.get())),
                     static_cast<std::size_t>(xmlBufferLength(buffer.get())));
  markup.resize(markup.size() - EndTag(*element).size());
  return markup;
}

}  // namespace

com::HRESULT RecordWriter::Begin(const std::string& path, xmlDocPtr doc, std::string& error) {
  path_ = path;
  doc_ = doc;
  xmlNodePtr root = xmlDocGetRootElement(doc);
  if (root == nullptr) {
    error = "Cannot save to '" + path + "': the document has no document element";
    return com::E_FAIL;
  }
  std::string refusal;
  encoding_ = io::SaveEncodingOf(*doc, refusal);
  if (encoding_) {
    for (xmlNodePtr node = doc->children; node != root && refusal.empty(); node = node->next) {
      refusal = io::ContentRefusal(*node, *encoding_);
    }
  }
  if (refusal.empty()) refusal = io::ContentRefusal(*root, *encoding_);
  if (!refusal.empty()) {
    error = "Cannot save to '" + path + "': " + refusal;
    return com::E_FAIL;
  }
  if (const com::HRESULT hr = file_.Begin(path, error); com::FAILED(hr)) return hr;
  output_.fd = file_.fd();
  {
    const shared::ScopedErrorRoute route(capture_);
    const io::ScopedSaveSettings settings(doc_);
    save_.reset(xmlSaveToIO(&io::WriteToFile, nullptr, &output_, encoding_->name.c_str(), io::kSaveOptions));
  }
  if (!save_) return Failed(com::E_OUTOFMEMORY, error);
  com::HRESULT hr = com::S_OK;
  for (xmlNodePtr node = doc->children; node != root && com::SUCCEEDED(hr); node = node->next) {
    hr = WriteTopLevel(node);
  }
  if (com::SUCCEEDED(hr)) hr = WriteStartTag(root);
  if (com::FAILED(hr)) return Failed(hr, error);
  open_.push_back(root);
  return com::S_OK;
}

com::HRESULT RecordWriter::Usable(std::string& error) const {
  if (committed_) {
    error = "The document was written to '" + path_ + "' already";
    return com::E_FAIL;
  }
  if (com::FAILED(failed_)) {
    error = failure_;
    return failed_;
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
  if (element == nullptr || element->type != XML_ELEMENT_NODE || element->parent != open_.back()) {
    error = "Only a child element of the innermost open element can be opened";
    return com::E_INVALIDARG;
  }
  com::HRESULT hr = WriteChildrenBefore(element);
  if (com::SUCCEEDED(hr)) hr = WriteStartTag(element);
  if (com::FAILED(hr)) return Failed(hr, error);
  open_.push_back(element);
  return com::S_OK;
}

com::HRESULT RecordWriter::Close(std::string& error) {
  if (const com::HRESULT hr = Usable(error); com::FAILED(hr)) return hr;
  if (open_.size() == 1) {
    error = "The document element is closed by the commit";
    return com::E_INVALIDARG;
  }
  xmlNodePtr element = open_.back();
  com::HRESULT hr = WriteChildrenBefore(nullptr);
  if (com::SUCCEEDED(hr)) hr = WriteEndTag(element);
  if (com::FAILED(hr)) return Failed(hr, error);
  open_.pop_back();
  core::UnlinkAndDiscard(element);
  core::TreeChanged(doc_);
  return com::S_OK;
}

com::HRESULT RecordWriter::Commit(std::string& error) {
  if (const com::HRESULT hr = Usable(error); com::FAILED(hr)) return hr;
  com::HRESULT hr = com::S_OK;
  while (open_.size() > 1 && com::SUCCEEDED(hr = Close(error))) {
  }
  if (com::FAILED(hr)) return hr;
  xmlNodePtr root = open_.back();
  hr = WriteChildrenBefore(nullptr);
  if (com::SUCCEEDED(hr)) hr = WriteEndTag(root);
  if (com::SUCCEEDED(hr)) hr = WriteNewline();
  for (xmlNodePtr node = root->next; node != nullptr && com::SUCCEEDED(hr); node = node->next) {
    hr = WriteTopLevel(node);
  }
  if (com::SUCCEEDED(hr)) {
    const shared::ScopedErrorRoute route(capture_);
    hr = Written(xmlSaveClose(save_.release()) < 0 ? com::E_FAIL : com::S_OK);
  }
  if (com::FAILED(hr)) return Failed(hr, error);
  if (hr = file_.Commit(error); com::FAILED(hr)) {
    failed_ = hr;
    failure_ = error;
    return hr;
  }
  committed_ = true;
  return com::S_OK;
}

com::HRESULT RecordWriter::WriteChildrenBefore(const xmlNode* stop) {
  xmlNodePtr parent = open_.back();
  while (parent->children != nullptr && parent->children != stop) {
    xmlNodePtr child = parent->children;
    if (const com::HRESULT hr = WritePart(child); com::FAILED(hr)) return hr;
    core::UnlinkAndDiscard(child);
    core::TreeChanged(doc_);
  }
  return com::S_OK;
}

// What save would refuse in the part is refused before any of it is
// written: the file so far stays a good beginning.
com::HRESULT RecordWriter::WritePart(xmlNodePtr part) {
  io::ReadLimits limits;
  limits.depth -= open_.size();
  if (std::string refusal = io::ContentRefusal(*part, *encoding_, limits); !refusal.empty()) {
    failure_ = "Cannot save to '" + path_ + "': " + refusal;
    return com::E_FAIL;
  }
  const shared::ScopedErrorRoute route(capture_);
  const io::ScopedSaveSettings settings(doc_);
  return Written(io::WriteInPlace(save_.get(), part));
}

com::HRESULT RecordWriter::WriteStartTag(xmlNodePtr element) {
  const shared::ScopedErrorRoute route(capture_);
  return Written(io::WriteMarkup(save_.get(), StartTagMarkup(element)));
}

com::HRESULT RecordWriter::WriteEndTag(const xmlNode* element) {
  const shared::ScopedErrorRoute route(capture_);
  return Written(io::WriteMarkup(save_.get(), EndTag(*element)));
}

com::HRESULT RecordWriter::WriteTopLevel(xmlNodePtr node) {
  const shared::ScopedErrorRoute route(capture_);
  const io::ScopedSaveSettings settings(doc_);
  com::HRESULT hr = Written(io::WriteNode(save_.get(), node, io::DeclarationForm::AsStored));
  // After the declaration, what a save writes there (an EBCDIC code page
  // needs spaces before the newline).
  if (com::SUCCEEDED(hr) && core::IsXmlDeclaration(node)) {
    return Written(io::WriteMarkup(save_.get(), encoding_->after_declaration));
  }
  return com::FAILED(hr) ? hr : WriteNewline();
}

com::HRESULT RecordWriter::WriteNewline() {
  const shared::ScopedErrorRoute route(capture_);
  return Written(io::WriteMarkup(save_.get(), "\n"));
}

com::HRESULT RecordWriter::Written(com::HRESULT hr) {
  if (output_.error_number != 0) {
    failure_ = "Cannot save to '" + path_ + "': " + std::strerror(output_.error_number);
    return com::E_FAIL;
  }
  if (hr == com::E_OUTOFMEMORY || capture_.out_of_memory()) return com::E_OUTOFMEMORY;
  if (com::FAILED(hr)) {
    failure_ =
        "Cannot save to '" + path_ + "': " + capture_.first_error("libxml2 reported a write failure").message;
  }
  return hr;
}

com::HRESULT RecordWriter::Failed(com::HRESULT hr, std::string& error) {
  if (hr == com::E_OUTOFMEMORY && failure_.empty())
    failure_ = "Out of memory while saving to '" + path_ + "'";
  failed_ = hr;
  error = failure_;
  return hr;
}

}  // namespace xmldom::streaming
