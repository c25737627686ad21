// SPDX-License-Identifier: MIT
#include "emit/codec_names.h"

#include "emit/cpp_text.h"
#include "plan/builtin_codecs.h"

namespace ostrel::xsd {
namespace {

// Turns the planned codec of a value into the C++ text that generated code uses for it.
// ValueTypeName tests for the any type, a node class and a built-in in turn, then tells simple
// types apart by their form; Parameter builds on its answer. Aliases are followed recursively both
// there and in the choice between value and reference, so the two agree.
bool PassedByValue(const ValueCodec& codec) {
  if (!codec.builtin.empty()) return CodecOfBuiltin(codec.builtin).byValue;
  if (codec.simple == nullptr) return false;
  switch (codec.simple->form) {
    case SimpleTypePlan::Form::Enumeration:
      return true;
    case SimpleTypePlan::Form::Restriction:
      return CodecOfBuiltin(codec.simple->builtin).byValue;
    case SimpleTypePlan::Form::Alias:
      return PassedByValue(codec.simple->aliasOf);
    case SimpleTypePlan::Form::List:
    case SimpleTypePlan::Form::Union:
      break;
  }
  return false;
}

}  // namespace

// Always qualified: inside a node class an unqualified name would find an
// inherited member first (a type named Text or Count, say).
std::string Qualified(const NamespacePlan& owner, const std::string& name) {
  return owner.cppNamespace.empty() ? name : "::" + owner.cppNamespace + "::" + name;
}

std::string CodecName(const ValueCodec& codec) {
  if (!codec.builtin.empty()) return std::string(CodecOfBuiltin(codec.builtin).codec);
  // An alias keeps its own class name here, while ValueTypeName looks through it. Without a
  // built-in, `simple` must be set, as it is dereferenced unchecked.
  return Qualified(*codec.simple->ns, codec.simple->className);
}

std::string ValueTypeName(const ValueCodec& codec) {
  if (codec.anyType) return "::ostrel::CAnyTypeNode";
  if (codec.node != nullptr) return Qualified(*codec.node->ns, codec.node->className);
  if (!codec.builtin.empty()) return std::string(CodecOfBuiltin(codec.builtin).valueType);
  const SimpleTypePlan& simple = *codec.simple;
  switch (simple.form) {
    case SimpleTypePlan::Form::Alias:
      return ValueTypeName(simple.aliasOf);
    case SimpleTypePlan::Form::Restriction:
      return std::string(CodecOfBuiltin(simple.builtin).valueType);
    case SimpleTypePlan::Form::Enumeration:
      return Qualified(*simple.ns, simple.enumName);
    case SimpleTypePlan::Form::List:
      // The item may itself be an alias or an enumeration, so its name comes from the same
      // function.
      return "::std::vector<" + ValueTypeName(simple.item) + ">";
    case SimpleTypePlan::Form::Union:
      break;
  }
  return "::std::string";
}

std::string RootTypeName(const DocumentPlan& document) {
  if (document.root.IsNode()) return ValueTypeName(document.root);
  std::string type = "::ostrel::binding::CSimpleElement<" + CodecName(document.root);
  if (const auto& constraint = document.element->constraint) {
    // A fixed value 1.0 adds the two arguments ::ostrel::binding::EValueConstraint::Fixed and
    // "1.0" after the codec; without a constraint the codec stands alone.
    type += std::string(", ::ostrel::binding::EValueConstraint::") +
            (constraint->kind == ValueConstraint::Kind::Fixed ? "Fixed" : "Default") + ", " +
            Literal(constraint->value);
  }
  return type + ">";
}

std::string Parameter(const ValueCodec& codec) {
  const std::string type = ValueTypeName(codec);
  if (codec.IsNode()) return type + "& node";
  return PassedByValue(codec) ? type + " value" : "const " + type + "& value";
}

std::string SchemaTypeLabel(const MemberPlan& member) {
  if (member.value.anyType) return "xs:anyType";
  // This exact text marks a type without a name, so it must stay the same as what the plan puts in
  // typeLabel; the class name then tells such types apart.
  if (member.typeLabel != "anonymous type") return member.typeLabel;
  if (member.value.node != nullptr) return member.value.node->className + " (anonymous)";
  if (member.value.simple != nullptr) return member.value.simple->className + " (anonymous)";
  return member.typeLabel;
}

}  // namespace ostrel::xsd
