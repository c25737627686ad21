// SPDX-License-Identifier: MIT
#include "io/internal_subset_writer.h"

#include <libxml/entities.h>
#include <libxml/hash.h>
#include <libxml/valid.h>

#include <algorithm>
#include <new>
#include <string_view>
#include <vector>

#include "shared/libxml_owned.h"
#include "shared/xml_chars.h"
#include "tree/entities.h"

namespace xmldom::io {
namespace {

using shared::View;

// libxml2's own writers for the declarations it writes correctly, which
// write into an xmlBuffer.
template <class Declaration>
void AppendDumped(void (*dump)(xmlBufferPtr, Declaration*), Declaration* declaration, std::string& out) {
  const shared::OwnedBuffer buffer(xmlBufferCreate());
  if (!buffer) throw std::bad_alloc();
  dump(buffer.get(), declaration);
  out += View(xmlBufferContent(buffer.get()));
}

// A system or public literal: neither can hold a character reference, and
// one holds at most one kind of quote (the parser gives no other).
void AppendLiteral(std::string_view text, std::string& out) {
  const char quote = text.find('"') == std::string_view::npos ? '"' : '\'';
  out += quote;
  out += text;
  out += quote;
}

// An attribute default as stored by the parser: entity and character
// references already decoded, except that '&' still starts one ("&#38;" for
// a literal ampersand, "&name;" for an entity). What a literal would not read
// back as itself becomes a reference again: '<' and the quote are not
// allowed, and white space would be normalised to a space.
void AppendDefaultValue(std::string_view value, std::string& out) {
  out += '"';
  for (const char c : value) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\t':
        out += "&#9;";
        break;
      case '\n':
        out += "&#10;";
        break;
      case '\r':
        out += "&#13;";
        break;
      default:
        out += c;
    }
  }
  out += '"';
}

void AppendEnumeration(const xmlEnumeration* values, std::string& out) {
  out += '(';
  for (const xmlEnumeration* value = values; value != nullptr; value = value->next) {
    if (value != values) out += " | ";
    out += View(value->name);
  }
  out += ')';
}

void AppendAttributeType(const xmlAttribute& declaration, std::string& out) {
  switch (declaration.atype) {
    case XML_ATTRIBUTE_CDATA:
      out += " CDATA";
      return;
    case XML_ATTRIBUTE_ID:
      out += " ID";
      return;
    case XML_ATTRIBUTE_IDREF:
      out += " IDREF";
      return;
    case XML_ATTRIBUTE_IDREFS:
      out += " IDREFS";
      return;
    case XML_ATTRIBUTE_ENTITY:
      out += " ENTITY";
      return;
    case XML_ATTRIBUTE_ENTITIES:
      out += " ENTITIES";
      return;
    case XML_ATTRIBUTE_NMTOKEN:
      out += " NMTOKEN";
      return;
    case XML_ATTRIBUTE_NMTOKENS:
      out += " NMTOKENS";
      return;
    case XML_ATTRIBUTE_ENUMERATION:
      out += ' ';
      AppendEnumeration(declaration.tree, out);
      return;
    case XML_ATTRIBUTE_NOTATION:
      out += " NOTATION ";
      AppendEnumeration(declaration.tree, out);
      return;
  }
}

void AppendAttributeDefault(const xmlAttribute& declaration, std::string& out) {
  // libxml2 drops a default its type refuses ("<" for an enumeration), and
  // keeps #FIXED, or no keyword, without a value; such an attribute has no
  // default, which the markup says as #IMPLIED.
  const bool needs_value = declaration.def == XML_ATTRIBUTE_FIXED || declaration.def == XML_ATTRIBUTE_NONE;
  if (needs_value && declaration.defaultValue == nullptr) {
    out += " #IMPLIED";
    return;
  }
  switch (declaration.def) {
    case XML_ATTRIBUTE_REQUIRED:
      out += " #REQUIRED";
      break;
    case XML_ATTRIBUTE_IMPLIED:
      out += " #IMPLIED";
      break;
    case XML_ATTRIBUTE_FIXED:
      out += " #FIXED";
      break;
    case XML_ATTRIBUTE_NONE:
      break;
  }
  if (declaration.defaultValue != nullptr) {
    out += ' ';
    AppendDefaultValue(View(declaration.defaultValue), out);
  }
}

void AppendAttributeDeclaration(const xmlAttribute& declaration, std::string& out) {
  out += "<!ATTLIST ";
  out += View(declaration.elem);
  out += ' ';
  if (declaration.prefix != nullptr) {
    out += View(declaration.prefix);
    out += ':';
  }
  out += View(declaration.name);
  AppendAttributeType(declaration, out);
  AppendAttributeDefault(declaration, out);
  out += ">\n";
}

// An unparsed entity, written here: libxml2's writer gives the raw text of a
// later declaration of the same name (kept in the first one's `orig`, the
// one that counts) as the notation. The notation's name is in `content`.
void AppendUnparsedEntity(const xmlEntity& entity, std::string& out) {
  out += "<!ENTITY ";
  out += View(entity.name);
  if (entity.ExternalID != nullptr) {
    out += " PUBLIC ";
    AppendLiteral(View(entity.ExternalID), out);
    out += ' ';
  } else {
    out += " SYSTEM ";
  }
  AppendLiteral(View(entity.SystemID), out);
  out += " NDATA ";
  out += View(entity.content);
  out += ">\n";
}

void AppendComment(const xmlNode& comment, std::string& out) {
  out += "<!--";
  out += View(comment.content);
  out += "-->";
}

void AppendProcessingInstruction(const xmlNode& instruction, std::string& out) {
  out += "<?";
  out += View(instruction.name);
  if (instruction.content != nullptr && instruction.content[0] != 0) {
    out += ' ';
    out += View(instruction.content);
  }
  out += "?>";
}

void AppendDeclaration(xmlNode* node, std::string& out) {
  switch (node->type) {
    case XML_ELEMENT_DECL:
      AppendDumped(&xmlDumpElementDecl, reinterpret_cast<xmlElement*>(node), out);
      return;
    case XML_ATTRIBUTE_DECL:
      AppendAttributeDeclaration(*reinterpret_cast<const xmlAttribute*>(node), out);
      return;
    case XML_ENTITY_DECL: {
      auto* entity = reinterpret_cast<xmlEntity*>(node);
      if (entity->etype == XML_EXTERNAL_GENERAL_UNPARSED_ENTITY) {
        AppendUnparsedEntity(*entity, out);
        return;
      }
      // Internal entities are written from the literal as it was parsed,
      // which reads back as the same replacement text.
      AppendDumped(&xmlDumpEntityDecl, entity, out);
      return;
    }
    case XML_COMMENT_NODE:
      AppendComment(*node, out);
      return;
    case XML_PI_NODE:
      AppendProcessingInstruction(*node, out);
      return;
    case XML_ENTITY_REF_NODE:
      if (tree::IsParameterEntityReference(node)) {
        out.append(View(node->name)).append(";\n");
      }
      return;
    default:
      return;
  }
}

void AppendExternalId(const xmlDtd& dtd, std::string& out) {
  if (dtd.ExternalID != nullptr) {
    out += " PUBLIC ";
    AppendLiteral(View(dtd.ExternalID), out);
    out += ' ';
    AppendLiteral(View(dtd.SystemID), out);
  } else if (dtd.SystemID != nullptr) {
    out += " SYSTEM ";
    AppendLiteral(View(dtd.SystemID), out);
  }
}

}  // namespace

std::vector<xmlNotation*> NotationsByName(const xmlDtd& dtd) {
  std::vector<xmlNotation*> notations;
  if (dtd.notations == nullptr) return notations;
  xmlHashScan(
      static_cast<xmlHashTablePtr>(dtd.notations),
      [](void* notation, void* list, const xmlChar*) {
        static_cast<std::vector<xmlNotation*>*>(list)->push_back(static_cast<xmlNotation*>(notation));
      },
      &notations);
  std::sort(notations.begin(), notations.end(),
            [](const xmlNotation* a, const xmlNotation* b) { return View(a->name) < View(b->name); });
  return notations;
}

std::string DocumentTypeMarkup(const xmlDtd& dtd) {
  std::string out = "<!DOCTYPE ";
  out += View(dtd.name);
  AppendExternalId(dtd, out);
  const std::vector<xmlNotation*> notations = NotationsByName(dtd);
  if (dtd.children == nullptr && notations.empty()) {
    out += '>';
    return out;
  }
  out += " [\n";
  for (xmlNotation* notation : notations) AppendDumped(&xmlDumpNotationDecl, notation, out);
  for (xmlNode* node = dtd.children; node != nullptr; node = node->next) AppendDeclaration(node, out);
  out += "]>";
  return out;
}

}  // namespace xmldom::io
