// SPDX-License-Identifier: MIT
// xsi:nil and xsi:type on any element of a binding's documents, the
// document element included: what they say, and writing them.
#pragma once

#include <optional>

#include "ostrel/binding/export.h"
#include "ostrel/binding/qname.h"
#include "ostrel/xml.h"

namespace ostrel::binding {

// Whether the element is nil: xsi:nil="true" (or "1").
OSTREL_BINDING_API bool IsNil(CNode& element);
// The value xsi:nil gives, where the element carries one (xsi:nil="false"
// says as much as no xsi:nil, and is kept as written).
OSTREL_BINDING_API std::optional<bool> NilAttribute(CNode& element);
// Nil: the element's content goes and it gets xsi:nil="true" (its
// attributes stay). Not nil: xsi:nil="false", the content kept.
OSTREL_BINDING_API void SetNil(CNode& element, bool nil = true);

// The type xsi:type names, where the element carries one (the prefix as
// written); a name whose prefix is bound nowhere raises CXmlException.
OSTREL_BINDING_API std::optional<CQName> TypeAttribute(CNode& element);
// Writes xsi:type naming `type` as qualified names are written (a prefix
// bound to its namespace here, else `type.prefix` or another declared on the
// element). That the type may stand there is Validate's check.
OSTREL_BINDING_API void SetTypeAttribute(CNode& element, const CQName& type);

}  // namespace ostrel::binding
