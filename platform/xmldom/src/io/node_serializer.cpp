// SPDX-License-Identifier: MIT
// SerializeNode: the `xml` property, written as UTF-8 into a string.
#include <new>

#include "io/document_io.h"
#include "io/node_writer.h"
#include "io/save_settings.h"
#include "shared/error_capture.h"
#include "shared/libxml_owned.h"

namespace xmldom::io {
namespace {

struct StringOutput {
  std::string& text;
  bool out_of_memory = false;
};

int AppendToString(void* context, const char* buffer, int length) {
  auto* output = static_cast<StringOutput*>(context);
  try {
    output->text.append(buffer, static_cast<std::size_t>(length));
    return length;
  } catch (const std::bad_alloc&) {
    output->out_of_memory = true;
    return -1;
  }
}

com::HRESULT Serialize(xmlNodePtr node, StringOutput& output, std::string& error) {
  shared::ErrorCapture sink;
  const shared::ScopedErrorRoute route(sink);
  const ScopedSaveSettings settings(node->doc);
  shared::OwnedSaveContext save(xmlSaveToIO(&AppendToString, nullptr, &output, "UTF-8", kSaveOptions));
  if (!save) return com::E_OUTOFMEMORY;
  const com::HRESULT hr = WriteNode(save.get(), node, DeclarationForm::WithoutEncoding);
  const int closed = xmlSaveClose(save.release());
  if (output.out_of_memory || sink.out_of_memory() || hr == com::E_OUTOFMEMORY) return com::E_OUTOFMEMORY;
  if (com::FAILED(hr) || closed < 0) {
    error = "Cannot serialise the node: " + sink.first_error("libxml2 reported a write failure").message;
    return com::E_FAIL;
  }
  // libxml2 writes an attribute as it appears in a start tag, after a space.
  if (node->type == XML_ATTRIBUTE_NODE && output.text.starts_with(' ')) output.text.erase(0, 1);
  return com::S_OK;
}

}  // namespace

com::HRESULT SerializeNode(const xmlNode* node, std::string& out, std::string& error) {
  try {
    out.clear();
    if (node == nullptr) return com::E_POINTER;
    StringOutput output{out};
    // Serialisation leaves the tree as it found it; only the namespace fixup
    // links temporary declarations for the duration of the call.
    return Serialize(const_cast<xmlNodePtr>(node), output, error);
  } catch (const std::bad_alloc&) {
    return com::E_OUTOFMEMORY;
  }
}

}  // namespace xmldom::io
