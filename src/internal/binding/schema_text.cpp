// SPDX-License-Identifier: MIT
#include "internal/binding/schema_text.h"

#include <zlib.h>

#include <limits>
#include <new>

#include "ostrel/xml/xml_exception.h"

namespace ostrel::binding {
namespace {

std::string Joined(std::span<const std::string_view> pieces) {
  std::string text;
  for (const std::string_view piece : pieces) text += piece;
  return text;
}

// Owns one zlib inflate stream from construction to destruction. Copying is disabled, since two
// owners would end the same stream twice. Nothing resets the stream, so an object serves a single
// Into call.
class CInflation {
 public:
  CInflation() {
    if (inflateInit(&m_stream) != Z_OK) throw std::bad_alloc();
  }
  ~CInflation() { inflateEnd(&m_stream); }
  CInflation(const CInflation&) = delete;
  CInflation& operator=(const CInflation&) = delete;

  // Inflates the pieces into `out` (sized to the whole text): true when they
  // make exactly that text.
  bool Into(std::span<const std::string_view> pieces, std::string& out) {
    m_stream.next_out = reinterpret_cast<Bytef*>(out.data());
    m_stream.avail_out = static_cast<uInt>(out.size());
    int status = Z_OK;
    for (const std::string_view piece : pieces) {
      // zlib declares its input pointer without const, though inflate only reads from it.
      m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
      m_stream.avail_in = static_cast<uInt>(piece.size());
      while (m_stream.avail_in > 0 && status == Z_OK) status = inflate(&m_stream, Z_NO_FLUSH);
      if (status == Z_MEM_ERROR) throw std::bad_alloc();
      if (status != Z_OK) break;
    }
    // Both tests are needed: the end marker rules out a stream that was cut off, and the full
    // buffer rules out a text shorter than announced.
    return status == Z_STREAM_END && m_stream.avail_out == 0;
  }

 private:
  z_stream m_stream{};
};

}  // namespace

std::string TextOf(const SSchemaText& document) {
  // A size of 0 marks a document stored uncompressed, whose pieces are simply joined.
  if (document.inflatedSize == 0) return Joined(document.pieces);
  // zlib counts output in a uInt, so a larger size would be cut short by the cast in Into.
  const bool fits = document.inflatedSize <= std::numeric_limits<uInt>::max();
  std::string text(document.inflatedSize, '\0');
  CInflation inflation;
  if (!fits || !inflation.Into(document.pieces, text)) {
    throw CXmlException(0, "The binding's schema document " + std::string(document.location) + " is damaged");
  }
  return text;
}

}  // namespace ostrel::binding
