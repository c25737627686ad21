// SPDX-License-Identifier: MIT
// Document classes: a header each, and in the umbrella source the table they
// are entries of (root element, schema location, the binding's namespaces
// and schemas), which the binding layer's CTypedDoc reads.
#include <filesystem>
#include <utility>
#include <vector>

#include "emit/codec_names.h"
#include "emit/cpp_text.h"
#include "emit/emit_parts.h"
#include "model/qualified_name.h"

namespace ostrel::xsd {
namespace {

// Whether elements without a namespace occur in the set: the document's
// own namespace then needs a prefix, or each of them an xmlns="".
bool HasUnqualifiedElements(const BindingPlan& plan) {
  for (const NamespacePlan& ns : plan.namespaces) {
    for (const ClassPlan& cls : ns.classes) {
      for (const MemberPlan& member : cls.members) {
        if (!member.attribute && !member.IsWildcard() && member.name.namespaceURI.empty()) return true;
      }
    }
  }
  return false;
}

// Whether documents declare their root's namespace as the default one: not
// where elements without namespace would then each need xmlns="", nor where
// values may be qualified names, which an unprefixed name in no namespace
// could not be under a default namespace.
bool OwnNamespaceAsDefault(const BindingPlan& plan) {
  return !HasUnqualifiedElements(plan) && !plan.qualifiedNameValues;
}

std::string SchemaLocation(const DocumentPlan& document, const EmitOptions& options) {
  const auto mapped = options.schemaLocations.find(document.ns->uri);
  if (mapped != options.schemaLocations.end()) return mapped->second;
  return std::filesystem::path(document.element->where.file).filename().string();
}

const NamespacePlan kOutside;

// A root of a complex type has members records can be found below.
void StreamingAccessors(CodeText& out, const DocumentPlan& document) {
  out.Line();
  out.Line("  // Reads a file of any size one record at a time: the elements at the end of each of");
  out.Line("  // Paths (::ostrel::binding::Path<...> of members from the root down), see");
  out.Line("  // <ostrel/binding/record_stream.h>.");
  out.Line("  template <typename... Paths>");
  out.Line("  ::ostrel::binding::CRecordStream<Root, Paths...> Stream" + document.loadName +
           "(const ::std::string& path, const ::ostrel::binding::SStreamOptions& options = {}) {");
  out.Line("    return ::ostrel::binding::CRecordStream<Root, Paths...>(*this, path, options);");
  out.Line("  }");
  out.Line("  // Writes a file of any size one record at a time under `root` (finalized here), see");
  out.Line("  // <ostrel/binding/document_writer.h>.");
  out.Line("  template <typename R = Root>");
  out.Line("  ::ostrel::binding::CDocumentWriter<R> Write" + document.loadName +
           "(const ::std::string& path, R& root) {");
  out.Line("    return ::ostrel::binding::CDocumentWriter<R>(*this, path, root);");
  out.Line("  }");
}

}  // namespace

std::string DocumentHeader(const BindingPlan& /*plan*/, const DocumentPlan& document,
                           const std::map<const ClassPlan*, const ClassGroup*>& groupOf,
                           const EmitOptions& options) {
  const NamespacePlan& ns = *document.ns;
  const std::string root = RootTypeName(ns, document);
  const std::string element = "<" + document.element->name.localName + ">";
  CodeText out;
  out.Lines(FileHeader(options, document.className + ": documents whose root is " + element + "."));
  out.Line("#pragma once").Line();
  out.Line("#include <ostrel/binding.h>").Line();
  out.Line("#include <string>").Line();
  out.Line("#include \"" + ns.typesFileStem + ".h\"");
  if (document.root.node != nullptr)
    out.Line("#include \"" + groupOf.at(document.root.node)->fileName + "\"");
  out.Line();
  out.Line("namespace " + ns.cppNamespace + " {").Line();
  out.Line("// Documents whose root is " + element + (ns.uri.empty() ? "" : " in " + ns.uri) +
           ": saved with every namespace of");
  out.Line("// the schema set declared on the root, validated against the schemas the binding");
  out.Line("// was generated from.");
  out.Line("class " + document.className + " : public ::ostrel::binding::CTypedDoc {");
  out.Line(" public:");
  out.Line("  using Root = " + root + ";").Line();
  out.Line("  " + document.className + "();").Line();
  out.Line("  // Loads a file (or text) and gives its root. A file that does not parse raises");
  out.Line("  // ::ostrel::CXmlException; so does one whose root is not " + element + ", naming what it is.");
  // Qualified: an element named Root or RootFromString would hide them.
  out.Line("  Root Load" + document.loadName + "(const ::std::string& path) {");
  out.Line("    return ::ostrel::binding::CTypedDoc::LoadRoot<Root>(path);");
  out.Line("  }");
  out.Line("  Root Load" + document.loadName + "FromString(const ::std::string& xml) {");
  out.Line("    return ::ostrel::binding::CTypedDoc::LoadRootFromString<Root>(xml);");
  out.Line("  }");
  if (document.root.node != nullptr) StreamingAccessors(out, document);
  out.Line("};").Line();

  out.Line("}  // namespace " + ns.cppNamespace);
  return out.Text();
}

std::string DocumentDefinitions(const BindingPlan& plan, const EmitOptions& options) {
  CodeText out;
  out.Line("namespace {").Line();
  out.Lines(SchemaSetDefinitions(plan));
  std::vector<const NamespacePlan*> declared;
  for (const NamespacePlan& ns : plan.namespaces) {
    if (!ns.uri.empty() && ns.uri != kXmlNamespace) declared.push_back(&ns);
  }
  out.Line("constexpr ::std::array<::ostrel::binding::SNamespaceDeclaration, " +
           std::to_string(declared.size()) + "> kNamespaceDeclarations = {{");
  for (const NamespacePlan* ns : declared) {
    out.Line("    {" + Literal(ns->prefix) + ", " + Qualified(kOutside, *ns, "kNamespace") + "},");
  }
  out.Line("}};").Line();
  out.Line("constexpr ::ostrel::binding::SBindingInfo kBinding{kNamespaceDeclarations, " +
           std::string(OwnNamespaceAsDefault(plan) ? "true" : "false") + ", &SchemasOf_" + plan.name + "};")
      .Line();
  std::vector<std::pair<const DocumentPlan*, std::size_t>> constructors;
  out.Line("constexpr ::ostrel::binding::SDocumentInfo kDocuments[] = {");
  for (const NamespacePlan& ns : plan.namespaces) {
    for (const DocumentPlan& document : ns.documents) {
      constructors.emplace_back(&document, constructors.size());
      out.Line("    {" + Qualified(kOutside, ns, "kNamespace") + ", " +
               Literal(document.element->name.localName) + ", " + Literal(SchemaLocation(document, options)) +
               ", &kBinding},");
    }
  }
  out.Line("};").Line();
  out.Line("}  // namespace").Line();
  const NamespacePlan* open = nullptr;
  for (const auto& [document, index] : constructors) {
    if (document->ns != open) {
      if (open != nullptr) out.Line().Line("}  // namespace " + open->cppNamespace).Line();
      open = document->ns;
      out.Line("namespace " + open->cppNamespace + " {").Line();
    }
    const std::string& cls = document->className;
    out.Line(cls + "::" + cls + "() : ::ostrel::binding::CTypedDoc(kDocuments[" + std::to_string(index) +
             "]) {}");
  }
  if (open != nullptr) out.Line().Line("}  // namespace " + open->cppNamespace).Line();
  return out.Text();
}

}  // namespace ostrel::xsd
