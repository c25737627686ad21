// SPDX-License-Identifier: MIT
// The types header of one namespace.
#include <set>

#include "emit/code_template.h"
#include "emit/codec_names.h"
#include "emit/cpp_text.h"
#include "emit/emit_parts.h"

namespace ostrel::xsd {
namespace {

// The facet's enumerator of ::xmldom::EValueFacet: its element name with
// a capital ("maxInclusive": MaxInclusive).
std::string FacetEnumerator(FacetKind kind) {
  std::string name(::xmldom::FacetElementName(kind));
  name[0] = static_cast<char>(name[0] - 'a' + 'A');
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
      text += ", " + std::string(::xmldom::FacetElementName(facet.facet.kind)) + " " + facet.facet.value;
  }
  return text;
}

// The members every codec class of a simple type has: its name, what it
// expects, and (where it has them) its facets.
std::string CodecMembers(const SimpleTypePlan& simple) {
  const std::string names =
      Fill(R"(
  static constexpr ::std::string_view kName = {name};
  static constexpr ::std::string_view kExpected = {expected};
)",
           {{"name", Literal(simple.schemaName)}, {"expected", Literal(Expected(simple))}});
  if (simple.form == SimpleTypePlan::Form::Enumeration) return names;
  std::string facets;
  for (const StepFacet& facet : simple.facets) {
    facets += Fill("      {::xmldom::EValueFacet::{kind}, {value}, {step}},\n",
                   {{"kind", FacetEnumerator(facet.facet.kind)},
                    {"value", Literal(facet.facet.value)},
                    {"step", std::to_string(facet.step)}});
  }
  return names + Fill(R"(
  static constexpr ::ostrel::binding::SFacet kFacets[] = {
{facets}  };
)",
                      {{"facets", facets}});
}

std::string Comment(const SimpleTypePlan& simple) {
  const std::string sentence = FirstSentence(simple.type->documentation);
  return "// " + simple.schemaName + ": " + (sentence.empty() ? "a simple type of the schema." : sentence);
}

bool HasFacets(const SimpleTypePlan& simple) { return !simple.facets.empty(); }

std::string EnumerationCodec(const SimpleTypePlan& simple) {
  std::string enumerators;
  for (const std::string& enumerator : simple.enumerators)
    enumerators += (enumerators.empty() ? "" : ", ") + enumerator;
  std::string values;
  for (const Facet* value : simple.values) values += "      " + Literal(value->value) + ",\n";
  const std::string count = std::to_string(simple.values.size());
  std::string qualifiedNames;
  if (simple.qualifiedNames) {
    std::string names;
    for (const Facet* value : simple.values) {
      names += "      {" + Literal(value->qualifiedValue->namespaceURI) + ", " +
               Literal(value->qualifiedValue->localName) + "},\n";
    }
    qualifiedNames = Fill(R"(
  static constexpr ::std::array<::ostrel::binding::SQualifiedValue, {count}> kNames = {{
{names}  }};
)",
                          {{"count", count}, {"names", names}});
  }
  return Fill(R"(
enum class {enum} { {enumerators} };
struct {name} : ::ostrel::binding::{codec}<{base}, {name}, {enum}> {
{members}  static constexpr ::std::array<::std::string_view, {count}> kValues = {
{values}  };
{qualifiedNames}};
)",
              {{"enum", simple.enumName},
               {"enumerators", enumerators},
               {"name", simple.className},
               {"codec", simple.qualifiedNames ? "QNameEnumeration" : "Enumeration"},
               {"base", CodecName(simple.base)},
               {"members", CodecMembers(simple)},
               {"count", count},
               {"values", values},
               {"qualifiedNames", qualifiedNames}});
}

// A simple type's codec: an alias where it adds nothing to the codec it
// stands on, else a class deriving from that codec's template.
std::string SimpleTypeCodec(const SimpleTypePlan& simple) {
  constexpr std::string_view kAlias = "using {name} = {codec};\n";
  constexpr std::string_view kCodecClass = R"(
struct {name} : ::ostrel::binding::{codec}<{arguments}> {
{members}};
)";
  const std::string& name = simple.className;
  switch (simple.form) {
    case SimpleTypePlan::Form::Alias:
      return Fill(kAlias, {{"name", name}, {"codec", CodecName(simple.aliasOf)}});
    case SimpleTypePlan::Form::Restriction:
      return Fill(kCodecClass, {{"name", name},
                                {"codec", "Restriction"},
                                {"arguments", CodecName({simple.builtin}) + ", " + name},
                                {"members", CodecMembers(simple)}});
    case SimpleTypePlan::Form::Enumeration:
      return EnumerationCodec(simple);
    case SimpleTypePlan::Form::List: {
      const std::string item = CodecName(simple.item);
      if (!HasFacets(simple))
        return Fill(kAlias, {{"name", name}, {"codec", "::ostrel::binding::List<" + item + ">"}});
      return Fill(kCodecClass, {{"name", name},
                                {"codec", "List"},
                                {"arguments", item + ", " + name},
                                {"members", CodecMembers(simple)}});
    }
    case SimpleTypePlan::Form::Union:
      break;
  }
  std::string members;
  for (const ValueCodec& member : simple.members) members += ", " + CodecName(member);
  if (!HasFacets(simple)) {
    return Fill(kAlias, {{"name", name},
                         {"codec", "::ostrel::binding::Union<::ostrel::binding::NoFacets" + members + ">"}});
  }
  return Fill(
      kCodecClass,
      {{"name", name}, {"codec", "Union"}, {"arguments", name + members}, {"members", CodecMembers(simple)}});
}

void WriteSimpleType(CodeText& out, const SimpleTypePlan& simple) {
  out.Line(Comment(simple));
  out.Lines(SimpleTypeCodec(simple));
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
  out.Line("// The elements of substitution groups, to name one where a member of a group is added.");
  out.Line("namespace elements {");
  for (const ElementTagPlan& tag : ns.tags) {
    const ElementDeclaration& element = *tag.element;
    const std::string value = tag.value.IsNode() ? ValueTypeName(tag.value) : CodecName(tag.value);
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
  for (const SimpleTypePlan* simple : ordered) WriteSimpleType(out, *simple);
  WriteSubstitutionLists(out, ns);
  WriteTags(out, ns);
  out.Line("}  // namespace " + ns.cppNamespace);
  return out.Text();
}

}  // namespace ostrel::xsd
