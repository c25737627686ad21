// SPDX-License-Identifier: MIT
// Document classes: a header each, and their definitions in the umbrella
// source.
#include <algorithm>
#include <filesystem>
#include <set>

#include "emit/codec_names.h"
#include "emit/cpp_text.h"
#include "emit/emit_parts.h"
#include "model/qualified_name.h"

namespace ostrel::xsd {
namespace {

// Whether elements without a namespace occur in the set: the document's
// own namespace then needs a prefix, or each of them an xmlns="".
bool HasUnqualifiedElements(const BindingPlan& plan) {
  // Attributes are passed over because a default namespace never applies to unprefixed attributes,
  // and wildcards because they have no element name of their own. One match anywhere in the plan
  // decides the answer for every document.
  for (const NamespacePlan& ns : plan.namespaces) {
    for (const ClassPlan& cls : ns.classes) {
      for (const MemberPlan& member : cls.members) {
        if (!member.attribute && !member.IsWildcard() && member.name.namespaceURI.empty()) return true;
      }
    }
  }
  return false;
}

// Header and definitions both take the return type from here, which keeps the declared and defined
// signatures of the load methods identical.
std::string RootType(const NamespacePlan& ns, const DocumentPlan& document) {
  return ValueTypeName(ns, document.root);
}

std::string SchemaLocation(const DocumentPlan& document, const EmitOptions& options) {
  // A location mapped to the namespace URI wins, even an empty one. Otherwise the directory is
  // dropped from the schema file that declares the root element: "schemas/order.xsd" gives
  // "order.xsd".
  const auto mapped = options.schemaLocations.find(document.ns->uri);
  if (mapped != options.schemaLocations.end()) return mapped->second;
  return std::filesystem::path(document.element->where.file).filename().string();
}

}  // namespace

// Emits the class declaration whose members DocumentDefinitions defines. Class name, load names,
// return type and parameter lists are spelled out in both functions, so a change to one must be
// made in the other.
std::string DocumentHeader(const BindingPlan& /*plan*/, const DocumentPlan& document,
                           const std::map<const ClassPlan*, const ClassGroup*>& groupOf,
                           const EmitOptions& options) {
  const NamespacePlan& ns = *document.ns;
  const std::string root = RootType(ns, document);
  const std::string element = "<" + document.element->name.localName + ">";
  CodeText out;
  // Lines adds no newline, so the text from FileHeader has to end in one.
  out.Lines(FileHeader(options, document.className + ": documents whose root is " + element + "."));
  out.Line("#pragma once").Line();
  out.Line("#include <ostrel/binding.h>").Line();
  out.Line("#include <string>").Line();
  out.Line("#include \"" + ns.typesFileStem + ".h\"");
  // Only a root with a generated node class needs that class's header. Its group must be in
  // groupOf, since at() throws std::out_of_range for a missing key.
  if (document.root.node != nullptr)
    out.Line("#include \"" + groupOf.at(document.root.node)->fileName + "\"");
  out.Line();
  out.Line("namespace " + ns.cppNamespace + " {").Line();
  out.Line("// Root settings for documents whose root is " + element +
           (ns.uri.empty() ? "" : " in " + ns.uri) + ", named by");
  out.Line("// their schema location; saved documents declare the namespaces of the schema");
  out.Line("// set on the root.");
  out.Line("class " + document.className + " : public ::ostrel::CDoc {");
  out.Line(" public:");
  out.Line("  " + document.className + "();").Line();
  out.Line("  // Loads a file (or text) and gives its root. A file that does not parse raises");
  out.Line("  // ::ostrel::CXmlException; so does one whose root is not " + element + ", naming what it is.");
  out.Line("  " + root + " Load" + document.loadName + "(const ::std::string& path);");
  out.Line("  " + root + " Load" + document.loadName + "FromString(const ::std::string& xml);").Line();
  out.Line(" protected:");
  out.Line("  void OnFinalizeRootElement(::ostrel::CNode& root) override;");
  out.Line("};").Line();
  out.Line("}  // namespace " + ns.cppNamespace);
  return out.Text();
}

// Emits the constructor, both load methods and the root hook inside the document's own C++
// namespace, which lets the generated bodies write kNamespace unqualified.
std::string DocumentDefinitions(const BindingPlan& plan, const DocumentPlan& document,
                                const EmitOptions& options) {
  const NamespacePlan& ns = *document.ns;
  const std::string& cls = document.className;
  const std::string root = RootType(ns, document);
  // Already quoted and escaped, so it is pasted below as a complete C++ argument and must not get
  // quotes again.
  const std::string name = Literal(document.element->name.localName);
  // With a root type of ::shop::Order this gives "::ostrel::binding::CheckedRoot<::shop::Order>",
  // the call through which both load methods return their root.
  const std::string check = "::ostrel::binding::CheckedRoot<" + root + ">";
  CodeText out;
  out.Line("namespace " + ns.cppNamespace + " {").Line();
  out.Line(cls + "::" + cls + "() {");
  out.Line("  SetRootElementName(::ostrel::binding::text::NarrowFromUtf8(kNamespace),");
  out.Line("                     ::ostrel::binding::text::NarrowFromUtf8(" + name + "));");
  out.Line("  SetSchemaLocation(::ostrel::binding::text::NarrowFromUtf8(" +
           Literal(SchemaLocation(document, options)) + "));");
  out.Line("}").Line();
  out.Line(root + " " + cls + "::Load" + document.loadName + "(const ::std::string& path) {");
  // The path goes in twice, to Load and as the last argument of the check; the string variant has
  // no path and passes fixed words instead.
  out.Line("  return " + check + "(Load(path), kNamespace, " + name + ", path);");
  out.Line("}").Line();
  out.Line(root + " " + cls + "::Load" + document.loadName + "FromString(const ::std::string& xml) {");
  out.Line("  return " + check + "(LoadFromString(xml), kNamespace, " + name + ", \"the text\");");
  out.Line("}").Line();
  out.Line("void " + cls + "::OnFinalizeRootElement(::ostrel::CNode& root) {");
  // Every namespace of the set, declared once on the root: wildcards,
  // substitution groups and derived types may bring in any of them.
  const bool ownAsDefault = !HasUnqualifiedElements(plan);
  int declarations = 0;
  for (const NamespacePlan& each : plan.namespaces) {
    const NamespacePlan* declared = &each;
    // An empty URI has nothing to bind, and the xml prefix is bound by the XML namespaces standard
    // without a declaration.
    if (declared->uri.empty() || declared->uri == kXmlNamespace) continue;
    // The comparison is by address, so document.ns must point into plan.namespaces; a copy would
    // never match and would keep its prefix. With ownAsDefault true, the document's namespace gets
    // "" and each other one its own prefix.
    const std::string prefix = declared == &ns && ownAsDefault ? "" : declared->prefix;
    // The constant is qualified because namespaces other than the document's have their own
    // kNamespace, and the bare name would pick the local one.
    out.Line("  DeclareNamespace(root, " + Literal(prefix) + ", ::ostrel::binding::text::NarrowFromUtf8(" +
             Qualified(ns, *declared, "kNamespace") + "));");
    ++declarations;
  }
  // Reached when the loop skipped every namespace, for example a set with only an empty URI; the
  // generated parameter would otherwise go unused.
  if (declarations == 0) out.Line("  (void)root;  // no namespace to declare");
  out.Line("}").Line();
  out.Line("}  // namespace " + ns.cppNamespace).Line();
  return out.Text();
}

}  // namespace ostrel::xsd
