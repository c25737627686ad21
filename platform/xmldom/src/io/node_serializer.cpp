// SPDX-License-Identifier: MIT
// SerializeNode: the `xml` property, written as UTF-8 into a string.
#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "io/document_io.h"
#include "io/node_writer.h"
#include "io/save_settings.h"
#include "shared/error_capture.h"
#include "shared/libxml_owned.h"

namespace xmldom::io {
namespace {

// What libxml2 writes, in pieces: one string while it is small, then pieces
// of a fixed size, joined once at the end. A string grown to the size of a
// large document copies it at each doubling into memory it has just
// allocated (and the allocator hands such sizes out as fresh pages); the
// pieces are reused memory, and the whole text is copied once, into a
// string of exactly its size.
class StringOutput {
 public:
  explicit StringOutput(std::string& text) : m_text(text) {}

  void Append(const char* data, std::size_t length) {
    if (m_pieces.empty() && m_text.size() + length <= kPieceSize) {
      m_text.append(data, length);
      return;
    }
    while (length > 0) {
      if (m_pieces.empty() || m_pieces.back().size() == kPieceSize)
        m_pieces.emplace_back().reserve(kPieceSize);
      std::string& piece = m_pieces.back();
      const std::size_t taken = std::min(length, kPieceSize - piece.size());
      piece.append(data, taken);
      data += taken;
      length -= taken;
    }
  }

  // The pieces after the first string, appended to it.
  void Join() {
    if (m_pieces.empty()) return;
    std::size_t total = m_text.size();
    for (const std::string& piece : m_pieces) total += piece.size();
    m_text.reserve(total);
    for (const std::string& piece : m_pieces) m_text += piece;
    m_pieces.clear();
  }

  std::string& text() { return m_text; }
  bool outOfMemory = false;

 private:
  static constexpr std::size_t kPieceSize = std::size_t{1} << 20;

  std::string& m_text;
  std::vector<std::string> m_pieces;
};

int AppendToString(void* context, const char* buffer, int length) {
  auto* output = static_cast<StringOutput*>(context);
  try {
    output->Append(buffer, static_cast<std::size_t>(length));
    return length;
  } catch (const std::bad_alloc&) {
    output->outOfMemory = true;
    return -1;
  }
}

com::HRESULT Serialize(xmlNodePtr node, StringOutput& output, Layout layout, std::string& error) {
  shared::ErrorCapture sink;
  const shared::ScopedErrorRoute route(sink);
  const ScopedSaveSettings settings(node->doc);
  shared::OwnedSaveContext save(xmlSaveToIO(&AppendToString, nullptr, &output, "UTF-8", kSaveOptions));
  if (!save) return com::E_OUTOFMEMORY;
  const com::HRESULT hr = WriteNode(save.get(), node, DeclarationForm::WithoutEncoding, "\n", layout);
  const int closed = xmlSaveClose(save.release());
  if (output.outOfMemory || sink.out_of_memory() || hr == com::E_OUTOFMEMORY) return com::E_OUTOFMEMORY;
  if (com::FAILED(hr) || closed < 0) {
    error = "Cannot serialise the node: " + sink.first_error("libxml2 reported a write failure").message;
    return com::E_FAIL;
  }
  output.Join();
  // libxml2 writes an attribute as it appears in a start tag, after a space.
  if (node->type == XML_ATTRIBUTE_NODE && output.text().starts_with(' ')) output.text().erase(0, 1);
  return com::S_OK;
}

}  // namespace

com::HRESULT SerializeNode(const xmlNode* node, std::string& out, std::string& error, Layout layout) {
  try {
    out.clear();
    if (node == nullptr) return com::E_POINTER;
    StringOutput output{out};
    // Serialisation leaves the tree as it found it; only the namespace fixup
    // links temporary declarations for the duration of the call.
    return Serialize(const_cast<xmlNodePtr>(node), output, layout, error);
  } catch (const std::bad_alloc&) {
    return com::E_OUTOFMEMORY;
  }
}

}  // namespace xmldom::io
