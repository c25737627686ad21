// SPDX-License-Identifier: MIT
// How generated code names codecs and value types.
#pragma once

#include <string>

#include "plan/binding_plan.h"

namespace ostrel::xsd {

// The qualified C++ name of a generated class, codec or enumeration, as all
// generated code writes it: with "::ns::" (also in its own namespace).
std::string Qualified(const NamespacePlan& owner, const std::string& name);

// The codec type of a simple value (a built-in codec, a generated struct).
std::string CodecName(const ValueCodec& codec);
// The C++ type accessors take and give for a value or node.
std::string ValueTypeName(const ValueCodec& codec);
// The C++ type of a document's root: its node class, the any-type node, or
// for a simple type an element with a value of its codec (and the element's
// default or fixed value).
std::string RootTypeName(const DocumentPlan& document);
// The parameter declaration for a value: "double value" or "const T& value";
// node classes are taken by reference ("T& node").
std::string Parameter(const ValueCodec& codec);
// How a comment names a member's schema type.
std::string SchemaTypeLabel(const MemberPlan& member);

}  // namespace ostrel::xsd
