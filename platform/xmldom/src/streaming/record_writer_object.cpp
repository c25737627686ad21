// SPDX-License-Identifier: MIT
#include "streaming/record_writer_object.h"

#include "objects/document.h"
#include "objects/proxy.h"

namespace xmldom::streaming {
namespace {

// Runs a writer call, its failure reported with its reason.
template <class Call>
HRESULT Reported(Call&& call) noexcept {
  return objects::Guarded([&]() -> HRESULT {
    // The text is filled in by the writer and read only when the result is a failure; a success
    // code goes back unchanged, whichever one it is.
    std::string error;
    const HRESULT hr = call(error);
    return com::FAILED(hr) ? tree::Fail(hr, error) : hr;
  });
}

}  // namespace

HRESULT RecordWriterObject::writeChildren() {
  return Reported([&](std::string& error) { return m_writer.WriteChildren(error); });
}

HRESULT RecordWriterObject::open(IXMLDOMNode* element) {
  return Reported([&](std::string& error) { return m_writer.Open(objects::NodeOf(element), error); });
}

HRESULT RecordWriterObject::close() {
  return Reported([&](std::string& error) { return m_writer.Close(error); });
}

HRESULT RecordWriterObject::commit() {
  return Reported([&](std::string& error) { return m_writer.Commit(error); });
}

HRESULT RecordWriterObject::get_openElement(IXMLDOMNode** out) {
  if (out == nullptr) return tree::FailNullOut();
  // The innermost open element is the back of the writer's stack, so the stack must not be empty
  // here. CreateRecordWriter hands out only objects whose Begin succeeded.
  return objects::Guarded([&] { return objects::ReturnNode(m_writer.open_element(), out); });
}

HRESULT RecordWriterObject::get_openCount(std::int32_t* out) {
  if (out == nullptr) return tree::FailNullOut();
  *out = static_cast<std::int32_t>(m_writer.open_count());
  return com::S_OK;
}

HRESULT RecordWriterObject::get_pendingCount(std::int32_t* out) {
  if (out == nullptr) return tree::FailNullOut();
  std::int32_t count = 0;
  // Counts direct children of every node type, not descendants: an element holding a text, an
  // element with ten children and a comment gives 3.
  for (const xmlNode* child = m_writer.open_element()->children; child != nullptr; child = child->next)
    ++count;
  *out = count;
  return com::S_OK;
}

}  // namespace xmldom::streaming

namespace xmldom {

HRESULT CreateRecordWriter(const std::string& path, IXMLDOMDocument2* document,
                           IXMLRecordWriter** out) noexcept {
  if (out == nullptr) return tree::FailNullOut();
  *out = nullptr;
  xmlNodePtr node = objects::NodeOf(document);
  if (node == nullptr || node->type != XML_DOCUMENT_NODE) {
    return tree::Fail(com::E_INVALIDARG, "A record writer writes a document of the DOM service");
  }
  return objects::Guarded([&]() -> HRESULT {
    // The object holds a reference to the document, so the xmlDoc that Begin receives stays valid
    // for as long as the writer uses it.
    auto* object = new streaming::RecordWriterObject(com::ComPtr<IXMLDOMDocument2>(document));
    std::string error;
    // The type check above makes this cast valid: a document node is an xmlDoc, which starts with
    // the same fields as xmlNode.
    const xmlDocPtr doc = reinterpret_cast<xmlDocPtr>(node);
    const HRESULT hr = object->writer().Begin(path, doc, objects::OwnerOf(doc)->layout(), error);
    if (com::FAILED(hr)) {
      // The destructor is private, so Release is the way to dispose of the object. On success that
      // reference passes to the caller instead.
      object->Release();
      return tree::Fail(hr, error);
    }
    *out = object;
    return com::S_OK;
  });
}

}  // namespace xmldom
