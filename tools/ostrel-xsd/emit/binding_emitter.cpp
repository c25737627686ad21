// SPDX-License-Identifier: MIT
// All files of a binding.
#include "emit/cpp_text.h"
#include "emit/emit_parts.h"
#include "emit/generated_files.h"

namespace ostrel::xsd {

// Turns a binding plan into file texts keyed by file name: a types header per namespace, a header
// per class group, a header per document, and an umbrella header and a source file named after the
// plan. The classes are grouped first, and groupOf keeps pointers into that vector, so it must not
// change while headers are written. The umbrella collects its includes as the files are made:
// types, then classes, then documents.
GeneratedFiles EmitBinding(const BindingPlan& plan, const EmitOptions& options) {
  GeneratedFiles files;
  const std::vector<ClassGroup> groups = GroupClasses(plan);
  std::map<const ClassPlan*, const ClassGroup*> groupOf;
  for (const ClassGroup& group : groups) {
    for (const ClassPlan* cls : group.classes) groupOf[cls] = &group;
  }
  CodeText umbrella;
  umbrella.Lines(
      FileHeader(options, "The binding " + plan.name + ": every class and type of the schema set."));
  umbrella.Line("#pragma once").Line();
  for (const NamespacePlan& ns : plan.namespaces) {
    files[ns.typesFileStem + ".h"] = TypesHeader(plan, ns, options);
    umbrella.Line("#include \"" + ns.typesFileStem + ".h\"");
  }
  for (const ClassGroup& group : groups) {
    files[group.fileName] = ClassHeader(plan, group, groupOf, options);
    umbrella.Line("#include \"" + group.fileName + "\"");
  }
  CodeText source;
  source.Lines(FileHeader(options, "The document classes of the binding " + plan.name + "."));
  source.Line("#include \"" + plan.name + ".h\"").Line();
  bool documents = false;
  for (const NamespacePlan& ns : plan.namespaces) {
    for (const DocumentPlan& document : ns.documents) {
      files[document.fileStem + ".h"] = DocumentHeader(plan, document, groupOf, options);
      umbrella.Line("#include \"" + document.fileStem + ".h\"");
      documents = true;
    }
  }
  // Without a document class nothing validates: the schemas are left out.
  if (documents) source.Lines(DocumentDefinitions(plan, options));
  // Stands outside the condition: the class headers declare kTypeInfo without defining it, whether
  // or not the binding has documents.
  source.Lines(TypeInfoDefinitions(plan));
  files[plan.name + ".h"] = umbrella.Text();
  files[plan.name + ".cpp"] = source.Text();
  return files;
}

}  // namespace ostrel::xsd
