// SPDX-License-Identifier: MIT
#include "xslt/transform_output.h"

#include <libxml/encoding.h>
#include <libxslt/imports.h>
#include <libxslt/xsltutils.h>
#include <strings.h>

#include "shared/libxml_owned.h"

namespace xmldom::xslt {
namespace {

// The xsl:output encoding in import precedence order.
const xmlChar* OutputEncoding(xsltStylesheetPtr style) {
  // The first stylesheet that names an encoding wins; null means that none does.
  for (xsltStylesheetPtr current = style; current != nullptr; current = xsltNextImport(current)) {
    if (current->encoding != nullptr) return current->encoding;
  }
  return nullptr;
}

// No encoding at all counts as UTF-8, the default for output.
bool IsUtf8(const xmlChar* encoding) {
  return encoding == nullptr || ::strcasecmp(reinterpret_cast<const char*>(encoding), "UTF-8") == 0 ||
         ::strcasecmp(reinterpret_cast<const char*>(encoding), "UTF8") == 0;
}

// Converts chunk by chunk: one call of xmlCharEncInFunc converts only as much
// as the output buffer it grows once can hold.
bool Convert(xmlCharEncodingHandlerPtr handler, xmlBufferPtr out, xmlBufferPtr in) {
  // Each call removes the bytes it has converted from `in`, so the remaining length measures
  // progress.
  while (xmlBufferLength(in) > 0) {
    const int before = xmlBufferLength(in);
    xmlCharEncInFunc(handler, out, in);
    // No progress means a malformed or cut-off sequence; without this test the loop would never
    // end.
    if (xmlBufferLength(in) == before) return false;
  }
  return true;
}

// A byte order mark that survives decoding comes out as these three bytes, which are not part of
// the text.
std::string WithoutByteOrderMark(std::string text) {
  constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kUtf8ByteOrderMark)) text.erase(0, kUtf8ByteOrderMark.size());
  return text;
}

com::HRESULT DecodeToUtf8(const xmlChar* encoding, std::string_view bytes, std::string& output,
                          std::string& error) {
  const std::string name = reinterpret_cast<const char*>(encoding);
  xmlCharEncodingHandlerPtr handler = xmlFindCharEncodingHandler(name.c_str());
  if (handler == nullptr) {
    error = "The output encoding '" + name + "' is not supported";
    return com::E_FAIL;
  }
  // These are starting sizes: for 100 bytes the output buffer begins at 216 and grows as needed.
  shared::OwnedBuffer in(xmlBufferCreateSize(bytes.size() + 1));
  shared::OwnedBuffer out(xmlBufferCreateSize(bytes.size() * 2 + 16));
  bool converted = false;
  if (in && out && xmlBufferAdd(in.get(), BAD_CAST bytes.data(), static_cast<int>(bytes.size())) == 0) {
    converted = Convert(handler, out.get(), in.get());
  }
  // The handler is closed before the results are judged, so the failure returns below release it
  // too.
  xmlCharEncCloseFunc(handler);
  if (!in || !out) return com::E_OUTOFMEMORY;
  if (!converted) {
    error = "The output could not be decoded from '" + name + "'";
    return com::E_FAIL;
  }
  output = WithoutByteOrderMark(std::string(reinterpret_cast<const char*>(xmlBufferContent(out.get())),
                                            static_cast<std::size_t>(xmlBufferLength(out.get()))));
  return com::S_OK;
}

}  // namespace

// Serialises first and measures afterwards, so the limit bounds what is handed on, not the memory
// used while writing.
com::HRESULT SerializeResult(xmlDocPtr result, xsltStylesheetPtr style, std::uint64_t max_bytes,
                             std::string& output, std::string& error) {
  xmlChar* raw = nullptr;
  int size = 0;
  if (xsltSaveResultToString(&raw, &size, result, style) != 0) {
    error = "The transformation output could not be serialised";
    return com::E_FAIL;
  }
  // Owned from here on, so the return for oversized output frees it as well.
  shared::XmlMallocated<xmlChar> bytes(raw);
  // Output of exactly `max_bytes` still passes.
  if (static_cast<std::uint64_t>(size) > max_bytes) {
    error = "The transformation was stopped: its output is larger than " + std::to_string(max_bytes) +
            " bytes, the limit for transformations";
    return com::E_FAIL;
  }
  // libxslt leaves `raw` null with size 0 when the result has no nodes; that becomes an empty
  // output, not a failure.
  const std::string_view text(reinterpret_cast<const char*>(raw != nullptr ? raw : BAD_CAST ""),
                              static_cast<std::size_t>(size));
  const xmlChar* encoding = OutputEncoding(style);
  if (IsUtf8(encoding)) {
    // Already UTF-8, so the bytes are handed on unchanged.
    output.assign(text);
    return com::S_OK;
  }
  return DecodeToUtf8(encoding, text, output, error);
}

}  // namespace xmldom::xslt
