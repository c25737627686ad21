// SPDX-License-Identifier: MIT
// Document classes: a header each, and in the umbrella source the table they
// are entries of (root element, schema location, the binding's namespaces
// and schemas), which the binding layer's CTypedDoc reads.
#include <filesystem>
#include <utility>
#include <vector>

#include "emit/code_template.h"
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

// Whether documents declare their root's namespace as the default one: not
// where elements without namespace would then each need xmlns="", nor where
// values may be qualified names, which an unprefixed name in no namespace
// could not be under a default namespace.
bool OwnNamespaceAsDefault(const BindingPlan& plan) {
  return !HasUnqualifiedElements(plan) && !plan.qualifiedNameValues;
}

std::string SchemaLocation(const DocumentPlan& document, const EmitOptions& options) {
  // A location mapped to the namespace URI wins, even an empty one. Otherwise the directory is
  // dropped from the schema file that declares the root element: "schemas/order.xsd" gives
  // "order.xsd".
  const auto mapped = options.schemaLocations.find(document.ns->uri);
  if (mapped != options.schemaLocations.end()) return mapped->second;
  return std::filesystem::path(document.element->where.file).filename().string();
}

// A root of a complex type has members records can be found below.
constexpr std::string_view kStreamingAccessors = R"(

  // Reads a file of any size one record at a time: the elements at the end of each of
  // Paths (::ostrel::binding::Path<...> of members from the root down), see
  // <ostrel/binding/record_stream.h>.
  template <typename... Paths>
  ::ostrel::binding::CRecordStream<Root, Paths...> Stream{load}(const ::std::string& path, const ::ostrel::binding::SStreamOptions& options = {}) {
    return ::ostrel::binding::CRecordStream<Root, Paths...>(*this, path, options);
  }
  // Writes a file of any size one record at a time under `root` (finalized here), see
  // <ostrel/binding/document_writer.h>.
  template <typename R = Root>
  ::ostrel::binding::CDocumentWriter<R> Write{load}(const ::std::string& path, R& root) {
    return ::ostrel::binding::CDocumentWriter<R>(*this, path, root);
  }
)";

// The header's text after its opening comment. The loading accessors name
// CTypedDoc's templates qualified: an element named Root or RootFromString
// would hide them.
constexpr std::string_view kDocumentHeader = R"(
#pragma once

#include <ostrel/binding.h>

#include <string>

#include "{typesHeader}"
{rootHeader}
namespace {namespace} {

// Documents whose root is {element}{inNamespace}: saved with every namespace of
// the schema set declared on the root, validated against the schemas the binding
// was generated from.
class {class} : public ::ostrel::binding::CTypedDoc {
 public:
  using Root = {root};

  {class}();

  // Loads a file (or text) and gives its root. A file that does not parse raises
  // ::ostrel::CXmlException; so does one whose root is not {element}, naming what it is.
  Root Load{load}(const ::std::string& path) {
    return ::ostrel::binding::CTypedDoc::LoadRoot<Root>(path);
  }
  Root Load{load}FromString(const ::std::string& xml) {
    return ::ostrel::binding::CTypedDoc::LoadRootFromString<Root>(xml);
  }
{streaming}};

}  // namespace {namespace}
)";

}  // namespace

std::string DocumentHeader(const BindingPlan& /*plan*/, const DocumentPlan& document,
                           const std::map<const ClassPlan*, const ClassGroup*>& groupOf,
                           const EmitOptions& options) {
  const NamespacePlan& ns = *document.ns;
  const std::string element = "<" + document.element->name.localName + ">";
  const std::string rootHeader =
      document.root.node != nullptr ? "#include \"" + groupOf.at(document.root.node)->fileName + "\"\n" : "";
  const std::string streaming =
      document.root.node != nullptr ? Fill(kStreamingAccessors, {{"load", document.loadName}}) : "";
  return FileHeader(options, document.className + ": documents whose root is " + element + ".") +
         Fill(kDocumentHeader, {{"typesHeader", ns.typesFileStem + ".h"},
                                {"rootHeader", rootHeader},
                                {"namespace", ns.cppNamespace},
                                {"element", element},
                                {"inNamespace", ns.uri.empty() ? "" : " in " + ns.uri},
                                {"class", document.className},
                                {"root", RootTypeName(document)},
                                {"load", document.loadName},
                                {"streaming", streaming}});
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
    out.Line("    {" + Literal(ns->prefix) + ", " + Qualified(*ns, "kNamespace") + "},");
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
      out.Line("    {" + Qualified(ns, "kNamespace") + ", " + Literal(document.element->name.localName) +
               ", " + Literal(SchemaLocation(document, options)) + ", &kBinding},");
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
