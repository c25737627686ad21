// SPDX-License-Identifier: MIT
#include "objects/declaration_map.h"

#include <cstdint>
#include <new>
#include <string>

#include "io/declaration_pseudo_attributes.h"
#include "objects/failure.h"
#include "objects/helper_object.h"
#include "objects/proxy.h"
#include "objects/string_conversion.h"
#include "tree/node_text.h"

namespace xmldom::objects {
namespace {

// Marks the detached attributes standing for pseudo-attributes (xmlAttr::psvi
// is unused outside schema validation of a document's own tree).
char pseudo_attribute_mark = 0;

// Makes a fresh xmlAttr without a parent on every call, so asking twice for the same name yields
// two separate objects. The mark is set before wrapping, so IsPseudoAttribute already answers true
// for the object handed out.
IXMLDOMNode* NewPseudoAttribute(xmlDocPtr doc, std::string_view name, std::string_view value) {
  const std::string owned(name);
  xmlAttrPtr attribute = xmlNewDocProp(doc, Xml(owned), nullptr);
  if (attribute == nullptr) throw std::bad_alloc();
  try {
    // Setting the value can throw while nothing else refers to the attribute, so it is freed here
    // before the exception goes on.
    tree::SetAttributeValue(attribute, value);
  } catch (...) {
    xmlFreeProp(attribute);
    throw;
  }
  attribute->psvi = &pseudo_attribute_mark;
  // Stays outside the try block because Wrap frees the attribute itself when it cannot make the
  // object; a catch here would free it twice.
  return Wrap(reinterpret_cast<xmlNodePtr>(attribute));
}

HRESULT FailReadOnly() {
  return Fail(E_FAIL,
              "The attributes of the XML declaration cannot be changed; set the declaration's data instead");
}

class DeclarationMap final : public HelperObject<IXMLDOMNamedNodeMap> {
 public:
  DeclarationMap(IXMLDOMNode* owner, xmlNodePtr declaration) noexcept
      : m_owner(owner), m_declaration(declaration) {
    // The map keeps only a raw pointer to the declaration node, so this reference on its object
    // must last as long as the map.
    m_owner->AddRef();
  }

  HRESULT get_length(std::int32_t* out) override {
    if (out == nullptr) return FailNullOut();
    return Guarded([&] {
      *out = static_cast<std::int32_t>(io::PseudoAttributes(View(m_declaration->content)).size());
      return S_OK;
    });
  }

  HRESULT get_item(std::int32_t index, IXMLDOMNode** out) override {
    return Answer(out, [&](const std::vector<io::PseudoAttributePair>& pairs) {
      // With two pseudo-attributes written, 0 and 1 pick them, while -1 and 2 give null, which
      // Answer turns into S_FALSE.
      return index >= 0 && static_cast<std::size_t>(index) < pairs.size()
                 ? &pairs[static_cast<std::size_t>(index)]
                 : nullptr;
    });
  }

  HRESULT getNamedItem(const BString& name, IXMLDOMNode** out) override { return ByName(name, out); }

  HRESULT getQualifiedItem(const BString& base_name, const BString& uri, IXMLDOMNode** out) override {
    if (out == nullptr) return FailNullOut();
    *out = nullptr;
    // Pseudo-attributes have no namespace, so a lookup with a URI finds nothing.
    if (!uri.empty()) return S_FALSE;
    return ByName(base_name, out);
  }

  HRESULT setNamedItem(IXMLDOMNode*, IXMLDOMNode** out) override { return Refuse(out); }
  HRESULT removeNamedItem(const BString&, IXMLDOMNode** out) override { return Refuse(out); }
  HRESULT removeQualifiedItem(const BString&, const BString&, IXMLDOMNode** out) override {
    return Refuse(out);
  }

 private:
  ~DeclarationMap() override { m_owner->Release(); }

  static HRESULT Refuse(IXMLDOMNode** out) {
    if (out != nullptr) *out = nullptr;
    return FailReadOnly();
  }

  // Shared by the lookups: `pick` gets the freshly parsed pairs and returns a pointer into that
  // vector, or null for no match.
  template <class Pick>
  HRESULT Answer(IXMLDOMNode** out, Pick&& pick) {
    if (out == nullptr) return FailNullOut();
    *out = nullptr;
    return Guarded([&]() -> HRESULT {
      // Declared before the pairs and so destroyed after them: anything they refer to in this copy
      // stays valid while the attribute is made.
      const std::string content(View(m_declaration->content));
      const std::vector<io::PseudoAttributePair> pairs = io::PseudoAttributes(content);
      const io::PseudoAttributePair* found = pick(pairs);
      if (found == nullptr) return S_FALSE;
      *out = NewPseudoAttribute(m_declaration->doc, found->name, found->value);
      return S_OK;
    });
  }

  HRESULT ByName(const BString& name, IXMLDOMNode** out) {
    std::string wanted;
    if (const HRESULT hr = ToUtf8(name, wanted); com::FAILED(hr)) return hr;
    return Answer(out,
                  [&](const std::vector<io::PseudoAttributePair>& pairs) -> const io::PseudoAttributePair* {
                    for (const io::PseudoAttributePair& pair : pairs) {
                      if (pair.name == wanted) return &pair;
                    }
                    return nullptr;
                  });
  }

  IXMLDOMNode* m_owner;
  xmlNodePtr m_declaration;
};

}  // namespace

IXMLDOMNamedNodeMap* NewDeclarationMap(IXMLDOMNode* owner, xmlNodePtr declaration) {
  return new DeclarationMap(owner, declaration);
}

bool IsPseudoAttribute(const xmlNode* node) noexcept {
  // The type is tested first because only an xmlAttr may be read through this cast. The mark
  // counts by its address, not its value.
  return node->type == XML_ATTRIBUTE_NODE &&
         reinterpret_cast<const xmlAttr*>(node)->psvi == &pseudo_attribute_mark;
}

}  // namespace xmldom::objects
