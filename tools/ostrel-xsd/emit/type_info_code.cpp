// SPDX-License-Identifier: MIT
// The run-time registry of a binding: a type info per node class, and the
// sorted tables of named types, global elements and namespaces.
#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include "emit/codec_names.h"
#include "emit/cpp_text.h"
#include "emit/emit_parts.h"
#include "model/qualified_name.h"

namespace ostrel::xsd {
namespace {

// Generates the part of a binding's source that defines its run-time type data: a kTypeInfo for
// each class that is not of the AnyType form, then sorted tables of named types and global
// elements, and the set that joins both tables. Infos and set refer to each other, an info through
// the address of the SchemaSetOf_ function and the set through its table of info addresses. The
// function is therefore declared first and defined last.
std::string ClassName(const ClassPlan& cls) { return "::" + cls.ns->cppNamespace + "::" + cls.className; }

// Appended piece by piece: "&" + (a temporary string) meets a false
// -Wrestrict of g++ 12 at -O3.
std::string TypeInfoOf(const ClassPlan& cls) {
  std::string info = "&";
  info += ClassName(cls);
  info += "::kTypeInfo";
  return info;
}

bool HasTypeInfo(const ClassPlan& cls) { return cls.form != ClassPlan::Form::AnyType; }

}  // namespace

std::string TypeInfoDefinitions(const BindingPlan& plan) {
  // The registry is reached through the node classes' type infos only.
  const bool anyTypeInfo = std::any_of(
      plan.namespaces.begin(), plan.namespaces.end(),
      [](const NamespacePlan& ns) { return std::any_of(ns.classes.begin(), ns.classes.end(), HasTypeInfo); });
  if (!anyTypeInfo) return {};
  CodeText out;
  const std::string set = "SchemaSetOf_" + plan.name;
  out.Line("namespace {").Line();
  out.Line("const ::ostrel::binding::CSchemaSetInfo& " + set + "();").Line();
  out.Line("}  // namespace").Line();
  std::vector<std::tuple<std::string, std::string, std::string>> types;  // namespace, name, info
  for (const NamespacePlan& ns : plan.namespaces) {
    bool any = false;
    for (const ClassPlan& cls : ns.classes) {
      if (!HasTypeInfo(cls)) continue;
      if (!any) out.Line("namespace " + ns.cppNamespace + " {").Line();
      any = true;
      const std::string base = cls.base != nullptr ? TypeInfoOf(*cls.base) : std::string("nullptr");
      out.Line("const ::ostrel::binding::CTypeInfo " + cls.className + "::kTypeInfo{" + Literal(ns.uri) +
               ", " + Literal(cls.schemaName) + ", " + Literal(ns.prefix) + ", " + base + ", " +
               (cls.abstract ? "true" : "false") + ", " + (cls.type->name ? "false" : "true") +
               ", &::" + set + "};");
      if (cls.type->name) types.emplace_back(ns.uri, cls.type->name->localName, TypeInfoOf(cls));
    }
    if (any) out.Line().Line("}  // namespace " + ns.cppNamespace).Line();
  }
  std::sort(types.begin(), types.end());
  std::vector<std::tuple<std::string, std::string, std::string>> elements;  // namespace, name, entry
  for (const GlobalElementPlan& element : plan.globalElements) {
    const QualifiedName& name = element.element->name;
    const std::string type =
        element.type != nullptr && HasTypeInfo(*element.type) ? TypeInfoOf(*element.type) : "nullptr";
    elements.emplace_back(name.namespaceURI, name.localName,
                          std::string("{") + Literal(name.namespaceURI) + ", " + Literal(name.localName) +
                              ", " + type + ", " + (element.element->abstract ? "true" : "false") + "}");
  }
  std::sort(elements.begin(), elements.end());
  out.Line("namespace {").Line();
  out.Line("constexpr ::std::array<const ::ostrel::binding::CTypeInfo*, " + std::to_string(types.size()) +
           "> kTypes = {{");
  for (const auto& [uri, name, info] : types) out.Line("    " + info + ",");
  out.Line("}};").Line();
  out.Line("constexpr ::std::array<::ostrel::binding::SElementInfo, " + std::to_string(elements.size()) +
           "> kElements = {{");
  for (const auto& [uri, name, entry] : elements) out.Line("    " + entry + ",");
  out.Line("}};").Line();
  std::vector<std::pair<std::string, std::string>> prefixes;  // namespace, prefix
  for (const NamespacePlan& ns : plan.namespaces) {
    // The xml prefix is bound in every document; no other can be declared for it.
    if (!ns.uri.empty() && ns.uri != kXmlNamespace) prefixes.emplace_back(ns.uri, ns.prefix);
  }
  std::sort(prefixes.begin(), prefixes.end());
  out.Line("constexpr ::std::array<::ostrel::binding::SNamespaceInfo, " + std::to_string(prefixes.size()) +
           "> kNamespaces = {{");
  for (const auto& [uri, prefix] : prefixes) out.Line("    {" + Literal(uri) + ", " + Literal(prefix) + "},");
  out.Line("}};").Line();
  // Unused where the set has no node class (no type info refers to it).
  out.Line("[[maybe_unused]] const ::ostrel::binding::CSchemaSetInfo& " + set + "() {");
  out.Line("  static constexpr ::ostrel::binding::CSchemaSetInfo kSet(kTypes, kElements, kNamespaces, " +
           std::string(plan.qualifiedNameValues ? "true" : "false") + ");");
  out.Line("  return kSet;");
  out.Line("}").Line();
  out.Line("}  // namespace");
  return out.Text();
}

}  // namespace ostrel::xsd
