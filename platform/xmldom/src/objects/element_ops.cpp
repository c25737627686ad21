// SPDX-License-Identifier: MIT
// The IXMLDOMElement calls.
#include <string>

#include "objects/element_attributes.h"
#include "objects/node_ops.h"
#include "objects/string_conversion.h"
#include "tree/node_text.h"

namespace xmldom::objects {

// The lookup compares the qualified name as written and covers namespace declarations too, so
// asking for "xmlns:p" gives the URI that declaration binds. A name found in neither form ends in
// PutAbsent, not in PutString with empty text.
HRESULT GetAttribute(xmlNodePtr element, const BString& name, BString* out) {
  if (out == nullptr) return FailNullOut();
  std::string qname;
  if (const HRESULT hr = ToUtf8Content(name, qname); com::FAILED(hr)) return hr;
  const AttributeItem item = FindByName(element, qname);
  if (item.attribute != nullptr) return PutString(tree::AttributeValue(item.attribute), out);
  if (item.declaration != nullptr) return PutString(View(item.declaration->href), out);
  return PutAbsent(out);
}

// Both strings are converted before the element is touched, so a failed conversion leaves its
// attributes as they were.
HRESULT SetAttribute(xmlNodePtr element, const BString& name, const BString& value) {
  std::string qname;
  std::string text;
  if (const HRESULT hr = ToUtf8Content(name, qname); com::FAILED(hr)) return hr;
  if (const HRESULT hr = ToUtf8Content(value, text); com::FAILED(hr)) return hr;
  return SetAttributeText(element, qname, text);
}

HRESULT RemoveAttribute(xmlNodePtr element, const BString& name) {
  std::string qname;
  if (const HRESULT hr = ToUtf8Content(name, qname); com::FAILED(hr)) return hr;
  const AttributeItem item = FindByName(element, qname);
  // S_FALSE is a success code: removing an attribute that is not there passes a FAILED test.
  if (!item) return S_FALSE;
  return RemoveItem(element, item, nullptr);
}

HRESULT GetAttributeNode(xmlNodePtr element, const BString& name, IXMLDOMAttribute** out) {
  if (out == nullptr) return FailNullOut();
  *out = nullptr;
  std::string qname;
  if (const HRESULT hr = ToUtf8(name, qname); com::FAILED(hr)) return hr;
  const AttributeItem item = FindByName(element, qname);
  if (!item) return S_FALSE;
  *out = static_cast<IXMLDOMAttribute*>(WrapItem(element, item));
  return S_OK;
}

HRESULT SetAttributeNode(xmlNodePtr element, IXMLDOMAttribute* attribute, IXMLDOMAttribute** out) {
  if (out != nullptr) *out = nullptr;
  // Asked for even when the caller passes no out pointer, because the result code below depends on
  // whether something was replaced.
  IXMLDOMNode* replaced = nullptr;
  const HRESULT hr = PutItem(element, attribute, &replaced);
  // The reference from PutItem has one owner: the caller takes it through *out, or it is released
  // here. After that release the pointer is only compared with null.
  if (out != nullptr) {
    *out = static_cast<IXMLDOMAttribute*>(replaced);
  } else if (replaced != nullptr) {
    replaced->Release();
  }
  if (com::FAILED(hr)) return hr;
  // S_OK means an attribute of that name was replaced, S_FALSE that the new one was simply added.
  return replaced != nullptr ? S_OK : S_FALSE;
}

}  // namespace xmldom::objects
