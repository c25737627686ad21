// SPDX-License-Identifier: MIT
#include "ostrel/binding/instance_attributes.h"

#include "internal/binding/dom_access.h"
#include "ostrel/binding/member.h"
#include "ostrel/binding/xs.h"

namespace ostrel::binding {

// Reads and writes the nil and type attributes of an element by handing its DOM node to the dom
// helpers. IsNil treats a missing attribute as false; NilAttribute keeps the two cases apart.
bool IsNil(CNode& element) { return NilAttribute(element).value_or(false); }

std::optional<bool> NilAttribute(CNode& element) { return dom::NilAttribute(element.GetDOMNode()); }

void SetNil(CNode& element, bool nil) { dom::SetNil(element.GetDOMNode(), nil); }

std::optional<CQName> TypeAttribute(CNode& element) { return dom::TypeAttribute(element.GetDOMNode()); }

void SetTypeAttribute(CNode& element, const CQName& type) {
  dom::SetTypeAttribute(element.GetDOMNode(), type, type.prefix);
}

}  // namespace ostrel::binding
