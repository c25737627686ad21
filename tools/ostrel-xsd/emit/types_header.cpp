// SPDX-License-Identifier: MIT
// The types header of one namespace.
#include <set>

#include "emit/codec_names.h"
#include "emit/cpp_text.h"
#include "emit/emit_parts.h"

namespace ostrel::xsd {
namespace {

const char* FacetEnumerator(FacetKind kind) {
  switch (kind) {
    case FacetKind::Length:
      return "Length";
    case FacetKind::MinLength:
      return "MinLength";
    case FacetKind::MaxLength:
      return "MaxLength";
    case FacetKind::Pattern:
      return "Pattern";
    case FacetKind::Enumeration:
      return "Enumeration";
    case FacetKind::WhiteSpace:
      return "WhiteSpace";
    case FacetKind::MinInclusive:
      return "MinInclusive";
    case FacetKind::MinExclusive:
      return "MinExclusive";
    case FacetKind::MaxInclusive:
      return "MaxInclusive";
    case FacetKind::MaxExclusive:
      return "MaxExclusive";
    case FacetKind::TotalDigits:
      return "TotalDigits";
    case FacetKind::FractionDigits:
      break;
  }
  return "FractionDigits";
}

std::string FacetName(FacetKind kind) {
  std::string name = FacetEnumerator(kind);
  name[0] = static_cast<char>(name[0] - 'A' + 'a');
  return name;
}

// "latitudeType: decimal, minInclusive -90.0, maxInclusive 90.0".
std::string Expected(const SimpleTypePlan& simple) {
  std::string text = simple.schemaName;
  switch (simple.form) {
    case SimpleTypePlan::Form::Enumeration: {
      text += ": one of ";
      std::size_t shown = 0;
      for (const Facet* value : simple.values) {
        if (shown == 12) {
          text += ", ...";
          break;
        }
        text += (shown++ == 0 ? "" : ", ") + value->value;
      }
      return text;
    }
    case SimpleTypePlan::Form::Restriction:
      text += ": " + simple.builtin;
      break;
    case SimpleTypePlan::Form::List:
      text += ": a list separated by spaces";
      break;
    case SimpleTypePlan::Form::Union:
      text += ": a value of one of its member types";
      break;
    case SimpleTypePlan::Form::Alias:
      break;
  }
  for (const StepFacet& facet : simple.facets) {
    if (facet.facet.kind != FacetKind::Enumeration)
      text += ", " + FacetName(facet.facet.kind) + " " + facet.facet.value;
  }
  return text;
}

void WriteFacets(CodeText& out, const SimpleTypePlan& simple) {
  out.Line("  static constexpr ::ostrel::binding::SFacet kFacets[] = {");
  for (const StepFacet& facet : simple.facets) {
    out.Line("      {::xmldom::EValueFacet::" + std::string(FacetEnumerator(facet.facet.kind)) + ", " +
             Literal(facet.facet.value) + ", " + std::to_string(facet.step) + "},");
  }
  out.Line("  };");
}

void WriteNames(CodeText& out, const SimpleTypePlan& simple) {
  out.Line("  static constexpr ::std::string_view kName = " + Literal(simple.schemaName) + ";");
  out.Line("  static constexpr ::std::string_view kExpected = " + Literal(Expected(simple)) + ";");
}

std::string Comment(const SimpleTypePlan& simple) {
  const std::string sentence = FirstSentence(simple.type->documentation);
  return "// " + simple.schemaName + ": " + (sentence.empty() ? "a simple type of the schema." : sentence);
}

bool HasFacets(const SimpleTypePlan& simple) { return !simple.facets.empty(); }

void WriteSimpleType(CodeText& out, const NamespacePlan& ns, const SimpleTypePlan& simple) {
  out.Line(Comment(simple));
  const std::string& name = simple.className;
  switch (simple.form) {
    case SimpleTypePlan::Form::Alias:
      out.Line("using " + name + " = " + CodecName(ns, simple.aliasOf) + ";");
      break;
    case SimpleTypePlan::Form::Restriction:
      out.Line("struct " + name + " : ::ostrel::binding::Restriction<" + CodecName(ns, {simple.builtin}) +
               ", " + name + "> {");
      WriteNames(out, simple);
      WriteFacets(out, simple);
      out.Line("};");
      break;
    case SimpleTypePlan::Form::Enumeration: {
      std::string enumerators;
      for (const std::string& enumerator : simple.enumerators) {
        enumerators += (enumerators.empty() ? "" : ", ") + enumerator;
      }
      out.Line("enum class " + simple.enumName + " { " + enumerators + " };");
      const char* codec = simple.qualifiedNames ? "QNameEnumeration" : "Enumeration";
      out.Line("struct " + name + " : ::ostrel::binding::" + codec + "<" + CodecName(ns, simple.base) + ", " +
               name + ", " + simple.enumName + "> {");
      WriteNames(out, simple);
      const std::string count = std::to_string(simple.values.size());
      out.Line("  static constexpr ::std::array<::std::string_view, " + count + "> kValues = {");
      for (const Facet* value : simple.values) out.Line("      " + Literal(value->value) + ",");
      out.Line("  };");
      if (simple.qualifiedNames) {
        out.Line("  static constexpr ::std::array<::ostrel::binding::SQualifiedValue, " + count +
                 "> kNames = {{");
        for (const Facet* value : simple.values) {
          out.Line("      {" + Literal(value->qualifiedValue->namespaceURI) + ", " +
                   Literal(value->qualifiedValue->localName) + "},");
        }
        out.Line("  }};");
      }
      out.Line("};");
      break;
    }
    case SimpleTypePlan::Form::List:
      if (!HasFacets(simple)) {
        out.Line("using " + name + " = ::ostrel::binding::List<" + CodecName(ns, simple.item) + ">;");
        break;
      }
      out.Line("struct " + name + " : ::ostrel::binding::List<" + CodecName(ns, simple.item) + ", " + name +
               "> {");
      WriteNames(out, simple);
      WriteFacets(out, simple);
      out.Line("};");
      break;
    case SimpleTypePlan::Form::Union: {
      std::string members;
      for (const ValueCodec& member : simple.members) members += ", " + CodecName(ns, member);
      if (!HasFacets(simple)) {
        out.Line("using " + name + " = ::ostrel::binding::Union<::ostrel::binding::NoFacets" + members +
                 ">;");
        break;
      }
      out.Line("struct " + name + " : ::ostrel::binding::Union<" + name + members + "> {");
      WriteNames(out, simple);
      WriteFacets(out, simple);
      out.Line("};");
      break;
    }
  }
  out.Line();
}

// The generated simple types a codec stands on, in its own namespace.
std::vector<const SimpleTypePlan*> Prerequisites(const SimpleTypePlan& simple) {
  std::vector<const SimpleTypePlan*> needed;
  const auto note = [&](const ValueCodec& codec) {
    if (codec.simple != nullptr && codec.simple->ns == simple.ns) needed.push_back(codec.simple);
  };
  note(simple.aliasOf);
  note(simple.base);
  note(simple.item);
  for (const ValueCodec& member : simple.members) note(member);
  return needed;
}

// Definition order with every prerequisite first.
void Order(const SimpleTypePlan& simple, std::set<const SimpleTypePlan*>& done,
           std::vector<const SimpleTypePlan*>& ordered) {
  if (!done.insert(&simple).second) return;
  for (const SimpleTypePlan* needed : Prerequisites(simple)) Order(*needed, done, ordered);
  ordered.push_back(&simple);
}

void WriteSubstitutionLists(CodeText& out, const NamespacePlan& ns) {
  for (const SubstitutionListPlan& list : ns.substitutionLists) {
    out.Line("// What may stand for <" + list.head->name.localName +
             ">: the elements of its substitution group that are not abstract.");
    out.Line("inline constexpr ::ostrel::binding::SGroupElement " + list.constantName + "[] = {");
    for (const ElementDeclaration* element : list.elements) {
      const std::string uri = element->name.namespaceURI == ns.uri ? std::string("kNamespace")
                                                                   : Literal(element->name.namespaceURI);
      out.Line("    {" + uri + ", " + Literal(element->name.localName) + "},");
    }
    out.Line("};").Line();
  }
}

void WriteTags(CodeText& out, const NamespacePlan& ns) {
  if (ns.tags.empty()) return;
  static const NamespacePlan outside;
  out.Line("// The elements of substitution groups, to name one where a member of a group is added.");
  out.Line("namespace elements {");
  for (const ElementTagPlan& tag : ns.tags) {
    const ElementDeclaration& element = *tag.element;
    const std::string value =
        tag.value.IsNode() ? ValueTypeName(outside, tag.value) : CodecName(outside, tag.value);
    out.Line("using " + tag.name + " = ::ostrel::binding::GlobalElement<::" + ns.cppNamespace +
             "::kNamespace, " + Literal(element.name.localName) + ", " + value + ", " +
             (element.abstract ? "true" : "false") + ">;");
  }
  out.Line("}  // namespace elements").Line();
}

}  // namespace

std::string FileHeader(const EmitOptions& options, const std::string& what) {
  return "// " + what + "\n// Generated by ostrel-xsd " + options.version + " from " + options.sources +
         ". Do not edit: regenerate.\n";
}

std::string TypesHeader(const BindingPlan& plan, const NamespacePlan& ns, const EmitOptions& options) {
  CodeText out;
  out.Lines(FileHeader(options, "The namespace " + (ns.uri.empty() ? std::string("(none)") : ns.uri) +
                                    ": its members' templates and its simple types."));
  out.Line("#pragma once").Line();
  out.Line("#include <ostrel/binding.h>").Line();
  out.Line("#include <array>")
      .Line("#include <cstdint>")
      .Line("#include <string>")
      .Line("#include <string_view>");
  out.Line("#include <vector>").Line();
  for (const NamespacePlan* other : plan.Dependencies(ns))
    out.Line("#include \"" + other->typesFileStem + ".h\"");
  out.Line("namespace " + ns.cppNamespace + " {").Line();
  out.Line("inline constexpr char kNamespace[] = " + Literal(ns.uri) + ";").Line();
  out.Line("// The members of node classes: elements and attributes in this namespace or in none.");
  const std::string constraint =
      "::ostrel::binding::EValueConstraint Constraint = ::ostrel::binding::EValueConstraint::None,\n"
      "          ::ostrel::binding::FixedName ConstraintText = \"\">";
  out.Line("template <::ostrel::binding::FixedName Name, typename Value, int Rank,\n          " + constraint);
  out.Line(
      "using QualifiedElement = ::ostrel::binding::ElementMember<kNamespace, Name, Value, Rank, Constraint, "
      "ConstraintText>;");
  out.Line("template <::ostrel::binding::FixedName Name, typename Value, int Rank,\n          " + constraint);
  out.Line(
      "using UnqualifiedElement = ::ostrel::binding::ElementMember<\"\", Name, Value, Rank, Constraint, "
      "ConstraintText>;");
  out.Line("template <::ostrel::binding::FixedName Name, typename Value,\n          " + constraint);
  out.Line(
      "using UnqualifiedAttribute = ::ostrel::binding::AttributeMember<\"\", Name, Value, Constraint, "
      "ConstraintText>;");
  out.Line("template <::ostrel::binding::FixedName Name, typename Value,\n          " + constraint);
  out.Line(
      "using QualifiedAttribute = ::ostrel::binding::AttributeMember<kNamespace, Name, Value, Constraint, "
      "ConstraintText>;");
  out.Line();
  for (const ClassPlan& plan : ns.classes) out.Line("class " + plan.className + ";");
  if (!ns.classes.empty()) out.Line();
  std::set<const SimpleTypePlan*> done;
  std::vector<const SimpleTypePlan*> ordered;
  for (const SimpleTypePlan& simple : ns.simpleTypes) Order(simple, done, ordered);
  for (const SimpleTypePlan* simple : ordered) WriteSimpleType(out, ns, *simple);
  WriteSubstitutionLists(out, ns);
  WriteTags(out, ns);
  out.Line("}  // namespace " + ns.cppNamespace);
  return out.Text();
}

}  // namespace ostrel::xsd
