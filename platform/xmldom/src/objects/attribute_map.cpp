// SPDX-License-Identifier: MIT
#include "objects/attribute_map.h"

#include <cstdint>
#include <string>

#include "objects/element_attributes.h"
#include "objects/failure.h"
#include "objects/helper_object.h"
#include "objects/string_conversion.h"

namespace xmldom::objects {
namespace {

// Shows an element's attributes as a live named node map: it stores no items, so each call
// searches the element again through the lookup and item helpers. Names are converted to UTF-8
// first, then the item found goes to Give, which wraps it for the caller, or to Remove, which
// takes it off the element; both answer S_FALSE for an empty item. The element pointer is raw and
// stays usable because the map holds a reference on the owner object for its whole life.
class AttributeMap final : public HelperObject<IXMLDOMNamedNodeMap> {
 public:
  AttributeMap(IXMLDOMNode* owner, xmlNodePtr element) noexcept : m_owner(owner), m_element(element) {
    m_owner->AddRef();
  }

  HRESULT get_length(std::int32_t* out) override {
    if (out == nullptr) return FailNullOut();
    *out = CountItems(m_element);
    return S_OK;
  }

  HRESULT get_item(std::int32_t index, IXMLDOMNode** out) override {
    return Answer(out, [&] { return ItemAt(m_element, index); });
  }

  HRESULT getNamedItem(const BString& name, IXMLDOMNode** out) override {
    return ByName(name, out, [&](const std::string& qname) { return FindByName(m_element, qname); });
  }

  HRESULT getQualifiedItem(const BString& base_name, const BString& uri, IXMLDOMNode** out) override {
    if (out == nullptr) return FailNullOut();
    *out = nullptr;
    // ByQualified takes no out pointer, so the null check and the clearing are done above, before
    // a name conversion can fail.
    return ByQualified(base_name, uri, [&](AttributeItem item) { return Give(item, out); });
  }

  // A null out is accepted here. On success the caller gets back the attribute it passed in, not
  // the one it replaced.
  HRESULT setNamedItem(IXMLDOMNode* attribute, IXMLDOMNode** out) override {
    if (out != nullptr) *out = nullptr;
    return Guarded([&]() -> HRESULT {
      IXMLDOMNode* replaced = nullptr;
      const HRESULT hr = PutItem(m_element, attribute, &replaced);
      // Released before hr is looked at, so a replaced node is let go on the failure path too.
      if (replaced != nullptr) replaced->Release();
      if (com::FAILED(hr)) return hr;
      if (out != nullptr) {
        attribute->AddRef();
        *out = attribute;
      }
      return S_OK;
    });
  }

  // Does not go through ByName, which rejects a null out; here the caller may ignore the removed
  // node.
  HRESULT removeNamedItem(const BString& name, IXMLDOMNode** out) override {
    if (out != nullptr) *out = nullptr;
    return Guarded([&]() -> HRESULT {
      std::string qname;
      if (const HRESULT hr = ToUtf8(name, qname); com::FAILED(hr)) return hr;
      return Remove(FindByName(m_element, qname), out);
    });
  }

  HRESULT removeQualifiedItem(const BString& base_name, const BString& uri, IXMLDOMNode** out) override {
    if (out != nullptr) *out = nullptr;
    return ByQualified(base_name, uri, [&](AttributeItem item) { return Remove(item, out); });
  }

 private:
  ~AttributeMap() override { m_owner->Release(); }

  // Expects out to be checked already, and overwrites it in both cases.
  HRESULT Give(AttributeItem item, IXMLDOMNode** out) {
    *out = item ? WrapItem(m_element, item) : nullptr;
    return item ? S_OK : S_FALSE;
  }

  template <class Find>
  HRESULT Answer(IXMLDOMNode** out, Find&& find) {
    if (out == nullptr) return FailNullOut();
    *out = nullptr;
    return Guarded([&] { return Give(find(), out); });
  }

  template <class Find>
  HRESULT ByName(const BString& name, IXMLDOMNode** out, Find&& find) {
    if (out == nullptr) return FailNullOut();
    *out = nullptr;
    return Guarded([&]() -> HRESULT {
      std::string qname;
      if (const HRESULT hr = ToUtf8(name, qname); com::FAILED(hr)) return hr;
      return Give(find(qname), out);
    });
  }

  // Leaves out handling to act, because lookup requires the pointer and removal does not.
  template <class Act>
  HRESULT ByQualified(const BString& base_name, const BString& uri, Act&& act) {
    return Guarded([&]() -> HRESULT {
      std::string base;
      std::string href;
      if (const HRESULT hr = ToUtf8(base_name, base); com::FAILED(hr)) return hr;
      if (const HRESULT hr = ToUtf8(uri, href); com::FAILED(hr)) return hr;
      return act(FindByQualified(m_element, base, href));
    });
  }

  HRESULT Remove(AttributeItem item, IXMLDOMNode** out) {
    if (!item) return S_FALSE;
    return RemoveItem(m_element, item, out);
  }

  IXMLDOMNode* m_owner;
  xmlNodePtr m_element;
};

}  // namespace

IXMLDOMNamedNodeMap* NewAttributeMap(IXMLDOMNode* owner, xmlNodePtr element) {
  return new AttributeMap(owner, element);
}

}  // namespace xmldom::objects
