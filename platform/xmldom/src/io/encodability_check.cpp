// SPDX-License-Identifier: MIT
#include "io/encodability_check.h"

#include <libxml/entities.h>
#include <libxml/valid.h>
#include <libxml/xmlstring.h>

#include <new>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "io/internal_subset_writer.h"
#include "shared/libxml_owned.h"
#include "shared/subtree_walk.h"
#include "shared/xml_chars.h"

namespace xmldom::io {
namespace {

bool IsAscii(std::string_view text) {
  for (const char c : text) {
    // Where char is signed, bytes from 0x80 up are negative, so without the cast this comparison
    // would never be true.
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// Builds the name as it appears in the markup: prefix "p" and local name "item" give "p:item", and
// a null prefix gives "item".
std::string QualifiedName(const xmlChar* prefix, const xmlChar* local) {
  std::string name;
  if (prefix != nullptr) name = std::string(shared::View(prefix)) + ":";
  return name + std::string(shared::View(local));
}

std::string QualifiedName(const xmlNs* ns, const xmlChar* local) {
  return QualifiedName(ns != nullptr ? ns->prefix : nullptr, local);
}

// libxml2's encoder replaces what it cannot hold with a character reference,
// so a text survives the encoding exactly when it decodes back unchanged.
// Some encodings also give another character for some of ASCII (Shift_JIS
// reads '\\' back as U+00A5 and '~' as U+203E) without any reference, and
// some converters lose characters outside ASCII that text and attribute
// values hold: glibc's IBM-939 writes U+00E9 as its substitute character, and
// libxml2 2.9's ICU converters (the ones it takes for names iconv does not
// know, "IBM-500" for one) skip a character they cannot hold before reporting
// it, so that it is dropped and the next one written as a reference.
class RoundTrip {
 public:
  explicit RoundTrip(xmlCharEncodingHandler& encoder) : m_encoder(encoder) {
    for (int code = 0; code < 0x80; ++code) {
      const char c = static_cast<char>(code);
      if (c != '\t' && c != '\n' && c != '\r' && c < 0x20) continue;
      const std::string one(1, c);
      const std::string encoded = Encoded(one);
      if (Decoded(encoded) == one) continue;
      m_alteredAscii += c;
      if (!encoded.starts_with("&#")) m_misreadAscii += c;
    }
  }

  bool Survives(std::string_view text) {
    if ((IsAscii(text) && text.find_first_of(m_alteredAscii) == std::string_view::npos) ||
        m_survivors.contains(std::string(text))) {
      return true;
    }
    const bool survives = Decoded(Encoded(text)) == text;
    if (survives) m_survivors.emplace(text);
    return survives;
  }

  // The first character of `text` (text or an attribute value, where a
  // reference is written for what the encoding cannot hold) that would be
  // read back as another one; 0 when none is.
  char FirstMisread(std::string_view text) const noexcept {
    const std::size_t at = text.find_first_of(m_misreadAscii);
    return at == std::string_view::npos ? 0 : text[at];
  }

  // The first character outside ASCII in `text` that comes back neither as
  // itself nor as its reference; empty when none does.
  std::string FirstLost(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
      const auto lead = static_cast<unsigned char>(text[at]);
      if (lead < 0x80) continue;
      const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
      const std::string character(text.substr(at, length));
      at += length - 1;
      if (!WrittenFaithfully(character)) return character;
    }
    return {};
  }

 private:
  bool WrittenFaithfully(const std::string& character) {
    if (const auto known = m_faithful.find(character); known != m_faithful.end()) return known->second;
    int length = static_cast<int>(character.size());
    const int code = xmlGetUTF8Char(reinterpret_cast<const unsigned char*>(character.data()), &length);
    const std::string read_back = Decoded(Encoded(character));
    const bool faithful = read_back == character || read_back == "&#" + std::to_string(code) + ";";
    m_faithful.emplace(character, faithful);
    return faithful;
  }

  std::string Encoded(std::string_view text) {
    const shared::OwnedBuffer in(xmlBufferCreate());
    const shared::OwnedBuffer out(xmlBufferCreate());
    if (!in || !out) throw std::bad_alloc();
    xmlBufferAdd(in.get(), reinterpret_cast<const xmlChar*>(text.data()), static_cast<int>(text.size()));
    if (xmlCharEncOutFunc(&m_encoder, out.get(), in.get()) < 0) return {};
    return std::string(reinterpret_cast<const char*>(xmlBufferContent(out.get())),
                       static_cast<std::size_t>(xmlBufferLength(out.get())));
  }

  std::string Decoded(const std::string& bytes) {
    const shared::OwnedBuffer in(xmlBufferCreate());
    const shared::OwnedBuffer out(xmlBufferCreate());
    if (!in || !out) throw std::bad_alloc();
    xmlBufferAdd(in.get(), reinterpret_cast<const xmlChar*>(bytes.data()), static_cast<int>(bytes.size()));
    if (xmlCharEncInFunc(&m_encoder, out.get(), in.get()) < 0) return {};
    return std::string(shared::View(xmlBufferContent(out.get())));
  }

  xmlCharEncodingHandler& m_encoder;
  std::string m_alteredAscii;  // written as a reference or as another character
  std::string m_misreadAscii;  // written as another character
  std::unordered_set<std::string> m_survivors;
  std::unordered_map<std::string, bool> m_faithful;  // by character outside ASCII
};

class Checker {
 public:
  Checker(const char* encoding_name, xmlCharEncodingHandler& encoder)
      : m_encodingName(encoding_name), m_roundTrip(encoder) {}

  // Sets the finding and returns false at the first text that does not survive.
  bool Check(std::string_view what, std::string_view text) {
    if (m_roundTrip.Survives(text)) return true;
    m_finding =
        "The " + std::string(what) + " '" + std::string(text) + "' cannot be written in " + m_encodingName;
    return false;
  }
  bool CheckContent(std::string_view what, const xmlChar* content) {
    if (m_roundTrip.Survives(shared::View(content))) return true;
    m_finding = "A " + std::string(what) + " holds characters that cannot be written in " + m_encodingName;
    return false;
  }
  // Text and attribute values: a reference is written for what the encoding
  // cannot hold, but not for a character it gives back as another or loses.
  bool CheckValue(std::string_view what, const xmlChar* content) {
    const std::string_view value = shared::View(content);
    if (const char misread = m_roundTrip.FirstMisread(value); misread != 0) {
      m_finding = "A " + std::string(what) + " holds the character '" + std::string(1, misread) +
                  "', which " + m_encodingName + " reads back as another one";
      return false;
    }
    const std::string lost = IsAscii(value) ? std::string() : m_roundTrip.FirstLost(value);
    if (lost.empty()) return true;
    m_finding = "A " + std::string(what) + " holds the character '" + lost + "', which the converter for " +
                m_encodingName + " writes neither as itself nor as a character reference";
    return false;
  }
  const std::string& finding() const noexcept { return m_finding; }

 private:
  std::string m_encodingName;
  RoundTrip m_roundTrip;
  std::string m_finding;
};

bool CheckElement(const xmlNode& element, Checker& checker) {
  if (!checker.Check("element name", QualifiedName(element.ns, element.name))) return false;
  for (const xmlNs* ns = element.nsDef; ns != nullptr; ns = ns->next) {
    if (!checker.Check("namespace prefix", shared::View(ns->prefix))) return false;
  }
  for (const xmlAttr* attribute = element.properties; attribute != nullptr; attribute = attribute->next) {
    if (!checker.Check("attribute name", QualifiedName(attribute->ns, attribute->name))) return false;
    // libxml2 keeps an attribute value as a list of child nodes, so each part is checked; an
    // attribute without children has nothing to check.
    for (const xmlNode* part = attribute->children; part != nullptr; part = part->next) {
      if (!checker.CheckValue("attribute value", part->content)) return false;
    }
  }
  return true;
}

// A sequence or choice of n parts is a chain of n nodes through c2, so the
// walk goes along c2 and down c1 only (whose depth libxml2 limits).
bool CheckContentModel(const xmlElementContent* content, Checker& checker) {
  // For (a, b, c) the tree is a sequence of a and a second sequence of b and c. The loop steps
  // from the first sequence to the second and then to c, while recursion only enters a and b, so a
  // long list does not deepen the stack. A null model ends at once.
  for (const xmlElementContent* part = content; part != nullptr; part = part->c2) {
    // Sequence, choice and #PCDATA nodes have no name; only element nodes are checked.
    if (part->name != nullptr && !checker.Check("element name", QualifiedName(part->prefix, part->name))) {
      return false;
    }
    if (!CheckContentModel(part->c1, checker)) return false;
  }
  return true;
}

bool CheckAttributeDeclaration(const xmlAttribute& declaration, Checker& checker) {
  if (!checker.Check("element name", shared::View(declaration.elem)) ||
      !checker.Check("attribute name", QualifiedName(declaration.prefix, declaration.name))) {
    return false;
  }
  // The allowed values of an enumerated type are bare tokens in the declaration, where no
  // reference can be written, so they must survive exactly.
  for (const xmlEnumeration* value = declaration.tree; value != nullptr; value = value->next) {
    if (!checker.Check("attribute value token", shared::View(value->name))) return false;
  }
  // The default value is written with character references where needed.
  return checker.CheckValue("attribute default", declaration.defaultValue);
}

// Identifiers are literals in which the parser expands no references, so they get the strict check
// rather than CheckValue.
bool CheckExternalId(const xmlChar* public_id, const xmlChar* system_id, Checker& checker) {
  return checker.Check("public identifier", shared::View(public_id)) &&
         checker.Check("system identifier", shared::View(system_id));
}

// Names and literals of the internal subset; entity values and attribute
// defaults take character references.
bool CheckDeclaration(const xmlNode& node, Checker& checker) {
  switch (node.type) {
    case XML_ELEMENT_DECL: {
      // libxml2's declaration structs begin with the same fields as xmlNode, so the type can be
      // read first and the cast then chosen by it.
      const auto& declaration = reinterpret_cast<const xmlElement&>(node);
      return checker.Check("element name", QualifiedName(declaration.prefix, declaration.name)) &&
             CheckContentModel(declaration.content, checker);
    }
    case XML_ATTRIBUTE_DECL:
      return CheckAttributeDeclaration(reinterpret_cast<const xmlAttribute&>(node), checker);
    case XML_ENTITY_DECL: {
      const auto& entity = reinterpret_cast<const xmlEntity&>(node);
      // For an unparsed entity libxml2 keeps the notation's name in content. For other kinds that
      // field is replacement text, and a strict check of it would refuse characters that can be
      // written as references.
      const bool unparsed = entity.etype == XML_EXTERNAL_GENERAL_UNPARSED_ENTITY;
      return checker.Check("entity name", shared::View(entity.name)) &&
             CheckExternalId(entity.ExternalID, entity.SystemID, checker) &&
             checker.CheckValue("entity value", entity.orig) &&
             (!unparsed || checker.Check("notation name", shared::View(entity.content)));
    }
    case XML_COMMENT_NODE:
      return checker.CheckContent("comment", node.content);
    case XML_PI_NODE:
      return checker.Check("processing instruction target", shared::View(node.name)) &&
             checker.CheckContent("processing instruction", node.content);
    default:
      return true;
  }
}

bool CheckDocumentType(const xmlDtd& dtd, Checker& checker) {
  if (!checker.Check("document type name", shared::View(dtd.name)) ||
      !CheckExternalId(dtd.ExternalID, dtd.SystemID, checker)) {
    return false;
  }
  // Notations live in a table of the DTD, not among its children, so the loop over the children
  // below would miss them.
  for (const xmlNotation* notation : NotationsByName(dtd)) {
    if (!checker.Check("notation name", shared::View(notation->name)) ||
        !CheckExternalId(notation->PublicID, notation->SystemID, checker)) {
      return false;
    }
  }
  for (const xmlNode* node = dtd.children; node != nullptr; node = node->next) {
    if (!CheckDeclaration(*node, checker)) return false;
  }
  return true;
}

// Picks the strict or the lenient check by whether a reference can stand in that place: text is
// lenient, while names, comments, processing instructions and CDATA sections are strict. Types not
// listed, such as the document node, pass.
bool CheckNode(const xmlNode& node, Checker& checker) {
  switch (node.type) {
    case XML_ELEMENT_NODE:
      return CheckElement(node, checker);
    case XML_PI_NODE:
      return checker.Check("processing instruction target", shared::View(node.name)) &&
             checker.CheckContent("processing instruction", node.content);
    case XML_COMMENT_NODE:
      return checker.CheckContent("comment", node.content);
    case XML_CDATA_SECTION_NODE:
      return checker.CheckContent("CDATA section", node.content);
    case XML_TEXT_NODE:
      return checker.CheckValue("text", node.content);
    case XML_ENTITY_REF_NODE:
      // The reference is written as its name between "&" and ";", so the name itself must survive.
      return checker.Check("entity reference name", shared::View(node.name));
    case XML_DTD_NODE:
      return CheckDocumentType(reinterpret_cast<const xmlDtd&>(node), checker);
    default:
      return true;
  }
}

}  // namespace

bool HoldsAllOfUnicode(const char* encoding_name) noexcept {
  switch (xmlParseCharEncoding(encoding_name)) {
    case XML_CHAR_ENCODING_UTF8:
    case XML_CHAR_ENCODING_UTF16LE:
    case XML_CHAR_ENCODING_UTF16BE:
    case XML_CHAR_ENCODING_UCS4LE:
    case XML_CHAR_ENCODING_UCS4BE:
      return true;
    // A name libxml2 does not place among these gets the full check, which costs time but wrongly
    // skips nothing.
    default:
      return false;
  }
}

std::string FirstUnencodable(const xmlNode& top, const char* encoding_name, xmlCharEncodingHandler& encoder) {
  if (HoldsAllOfUnicode(encoding_name)) return {};
  Checker checker(encoding_name, encoder);
  for (const xmlNode* node = &top; node != nullptr;
       node = shared::NextInSubtree<shared::Enter::kMarkup>(node, &top)) {
    if (!CheckNode(*node, checker)) return checker.finding();
  }
  return {};
}

}  // namespace xmldom::io
