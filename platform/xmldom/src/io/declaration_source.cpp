// SPDX-License-Identifier: MIT
#include "io/declaration_source.h"

#include <libxml/xmlstring.h>

#include "shared/xml_chars.h"
#include "tree/xml_declaration.h"

namespace xmldom::io {
namespace {

// Recovers the text of an XML declaration, from the raw bytes if they yield one and otherwise from
// the fields libxml2 filled in, and puts it into the tree as a node. The leading bytes select the
// encoding; UTF-16 is first narrowed to ASCII so that one scanner serves every case. The parser
// inserts the node only after whitespace removal and validation, so neither step sees it.
enum class SourceEncoding { AsciiCompatible, Utf16LittleEndian, Utf16BigEndian };

struct Detected {
  SourceEncoding encoding;
  std::size_t bomSize;
};

Detected DetectEncoding(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return {SourceEncoding::AsciiCompatible, 3};
  if (bytes.starts_with("\xFF\xFE")) return {SourceEncoding::Utf16LittleEndian, 2};
  if (bytes.starts_with("\xFE\xFF")) return {SourceEncoding::Utf16BigEndian, 2};
  // The explicit length 4 keeps the embedded zero bytes. A view built from the pointer alone would
  // end at the first one, leaving "<" here and an empty prefix, which matches everything, on the
  // next line.
  if (bytes.starts_with(std::string_view("<\0?\0", 4))) return {SourceEncoding::Utf16LittleEndian, 0};
  if (bytes.starts_with(std::string_view("\0<\0?", 4))) return {SourceEncoding::Utf16BigEndian, 0};
  return {SourceEncoding::AsciiCompatible, 0};
}

// The declaration can only hold ASCII, so UTF-16 is read unit by unit until
// a non-ASCII unit or the end of the declaration.
std::string AsciiPrefixOfUtf16(std::string_view bytes, bool little_endian) {
  std::string ascii;
  // An odd last byte is never read, since a unit needs both bytes. The bytes 3C 00 give 0x3C in
  // little-endian order; in the other order they would give 0x3C00 and end the loop.
  for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    const unsigned unit = little_endian ? first | (second << 8) : (first << 8) | second;
    if (unit == 0 || unit > 0x7F) break;
    ascii += static_cast<char>(unit);
    if (ascii.ends_with("?>")) break;
  }
  return ascii;
}

std::optional<std::string> DeclarationAtStart(std::string_view text) {
  constexpr std::string_view kOpen = "<?xml";
  // The white space required after "<?xml" keeps a target such as "<?xml-stylesheet" from passing
  // as a declaration. It also puts any "?>" at index 6 or later, so the length computed below
  // cannot wrap.
  if (!text.starts_with(kOpen) || text.size() <= kOpen.size() || !shared::IsXmlSpace(text[kOpen.size()])) {
    return std::nullopt;
  }
  const std::size_t close = text.find("?>");
  if (close == std::string_view::npos) return std::nullopt;
  std::string_view content = text.substr(kOpen.size(), close - kOpen.size());
  while (!content.empty() && shared::IsXmlSpace(content.front())) content.remove_prefix(1);
  while (!content.empty() && shared::IsXmlSpace(content.back())) content.remove_suffix(1);
  return std::string(content);
}

}  // namespace

std::optional<std::string> DeclarationInSource(std::string_view bytes) {
  const Detected detected = DetectEncoding(bytes);
  bytes.remove_prefix(detected.bomSize);
  switch (detected.encoding) {
    case SourceEncoding::AsciiCompatible:
      return DeclarationAtStart(bytes);
    case SourceEncoding::Utf16LittleEndian:
      return DeclarationAtStart(AsciiPrefixOfUtf16(bytes, true));
    case SourceEncoding::Utf16BigEndian:
      return DeclarationAtStart(AsciiPrefixOfUtf16(bytes, false));
  }
  return std::nullopt;
}

bool StartsAsUtf16(std::string_view bytes) {
  return DetectEncoding(bytes).encoding != SourceEncoding::AsciiCompatible;
}

bool EndsInUtf16HighSurrogate(std::string_view head, std::string_view tail) {
  const SourceEncoding encoding = DetectEncoding(head).encoding;
  if (encoding == SourceEncoding::AsciiCompatible || tail.size() != 2) return false;
  // The surrogate range shows in the high byte alone: U+D83D is stored as 3D D8 in little-endian
  // order, so tail[1] is 0xD8.
  const auto high_byte =
      static_cast<unsigned char>(encoding == SourceEncoding::Utf16LittleEndian ? tail[1] : tail[0]);
  return high_byte >= 0xD8 && high_byte <= 0xDB;
}

std::optional<std::string> DeclarationRecordedBy(const xmlDoc& doc) {
  // libxml2 leaves standalone at -1 only when there was no declaration.
  if (doc.standalone == -1) return std::nullopt;
  std::string content =
      "version=\"" + (doc.version != nullptr ? std::string(shared::View(doc.version)) : std::string("1.0")) +
      "\"";
  if (doc.encoding != nullptr) content += " encoding=\"" + std::string(shared::View(doc.encoding)) + "\"";
  // A negative value here means a declaration that did not mention standalone, so nothing is
  // added.
  if (doc.standalone >= 0) content += doc.standalone == 1 ? " standalone=\"yes\"" : " standalone=\"no\"";
  return content;
}

bool InsertDeclarationNode(xmlDocPtr doc, const std::string& content) {
  xmlNodePtr declaration = xmlNewDocPI(doc, BAD_CAST tree::kDeclarationTarget, BAD_CAST content.c_str());
  if (declaration == nullptr) return false;
  // A processing instruction is never merged, so xmlAddPrevSibling only links it.
  if (doc->children != nullptr) {
    // Once linked, the node belongs to the document and is freed with it.
    xmlAddPrevSibling(doc->children, declaration);
  } else {
    xmlAddChild(reinterpret_cast<xmlNodePtr>(doc), declaration);
  }
  return true;
}

}  // namespace xmldom::io
