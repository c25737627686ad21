// SPDX-License-Identifier: MIT
#include "io/save_encoding.h"

#include "io/declaration_pseudo_attributes.h"
#include "io/encodability_check.h"
#include "io/encoding_readback.h"
#include "shared/error_capture.h"
#include "shared/xml_chars.h"
#include "tree/xml_declaration.h"

namespace xmldom::io {
namespace {

// The declaration node's content, if the document has one.
std::optional<std::string_view> DeclarationOf(const xmlDoc& doc) {
  const xmlNode* declaration = tree::FindDeclarationNode(&doc);
  if (declaration == nullptr) return std::nullopt;
  return shared::View(declaration->content);
}

// The encoding the declaration names; UTF-8 without one.
std::string EncodingNamedBy(const std::optional<std::string_view>& declaration) {
  if (!declaration) return "UTF-8";
  return PseudoAttributeValue(*declaration, "encoding").value_or("UTF-8");
}

bool IsUtf8(std::string_view encoding) {
  return xmlParseCharEncoding(std::string(encoding).c_str()) == XML_CHAR_ENCODING_UTF8;
}

// The declaration as written, "<?xml ...?>".
std::string WrittenDeclaration(std::string_view declaration) {
  return "<?xml " + std::string(declaration) + "?>";
}

// Empty when a file with this declaration and encoding loads again;
// otherwise why it would not.
std::string DeclarationProblem(const std::optional<std::string_view>& declaration,
                               const std::string& encoding) {
  if (!declaration) return {};
  if (const std::string fault = DeclarationFault(*declaration); !fault.empty()) {
    return "the XML declaration '" + std::string(*declaration) + "' is malformed: " + fault;
  }
  if (IsUtf8(encoding) || ParserReadsBack(WrittenDeclaration(*declaration), encoding)) return {};
  return "a file in the encoding '" + encoding + "' would not load again (the parser cannot read it)";
}

// The lookup may complain about an unknown name; that is reported our way.
shared::OwnedEncoder FindEncoder(const std::string& encoding) {
  shared::ErrorCapture lookup_messages;
  const shared::ScopedErrorRoute route(lookup_messages);
  return shared::OwnedEncoder(xmlFindCharEncodingHandler(encoding.c_str()));
}

}  // namespace

std::optional<SaveEncoding> SaveEncodingOf(const xmlDoc& doc, std::string& refusal) {
  const std::optional<std::string_view> declaration = DeclarationOf(doc);
  SaveEncoding encoding{EncodingNamedBy(declaration), nullptr};
  encoding.encoder = FindEncoder(encoding.name);
  if (!encoding.encoder) {
    refusal = "the encoding '" + encoding.name + "' is not supported";
    return std::nullopt;
  }
  refusal = DeclarationProblem(declaration, encoding.name);
  if (!refusal.empty()) return std::nullopt;
  if (declaration) {
    encoding.afterDeclaration = DeclarationLineEnd(WrittenDeclaration(*declaration).size(), encoding.name);
  }
  return encoding;
}

std::string ContentRefusal(const xmlNode& top, SaveEncoding& encoding, const ReadLimits& limits) {
  if (std::string finding = FirstUnencodable(top, encoding.name.c_str(), *encoding.encoder); !finding.empty())
    return finding;
  return FirstBeyondReadLimits(&top, HoldsAllOfUnicode(encoding.name.c_str()), limits);
}

}  // namespace xmldom::io
