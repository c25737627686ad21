// SPDX-License-Identifier: MIT
// The writers of the single files of a binding.
#pragma once

#include <string>
#include <vector>

#include "emit/generated_files.h"
#include "plan/binding_plan.h"

namespace ostrel::xsd {

// The comment that opens every generated file.
std::string FileHeader(const EmitOptions& options, const std::string& what);

// "<ns>_types.h": the namespace constant, the member templates, forward
// declarations of the node classes and every simple type's codec.
std::string TypesHeader(const BindingPlan& plan, const NamespacePlan& ns, const EmitOptions& options);

// Node classes that refer to each other in a cycle are written into one
// header, in the order of the plan.
struct ClassGroup {
  std::vector<const ClassPlan*> classes;
  std::string fileName;
};
std::vector<ClassGroup> GroupClasses(const BindingPlan& plan);

// The header of one group of node classes; `groupOf` gives the header of
// any class.
std::string ClassHeader(const BindingPlan& plan, const ClassGroup& group,
                        const std::map<const ClassPlan*, const ClassGroup*>& groupOf,
                        const EmitOptions& options);

// A document class's header; the definitions of every document class (the
// table they read, with the binding's schemas) for the umbrella source.
std::string DocumentHeader(const BindingPlan& plan, const DocumentPlan& document,
                           const std::map<const ClassPlan*, const ClassGroup*>& groupOf,
                           const EmitOptions& options);
std::string DocumentDefinitions(const BindingPlan& plan, const EmitOptions& options);

// The schema documents the binding carries (compressed where that pays) and
// SchemasOf_<name>(), which gives them as an ::ostrel::binding::CBindingSchemas;
// for an anonymous namespace of the umbrella source.
std::string SchemaSetDefinitions(const BindingPlan& plan);

// The type infos of the node classes and the binding's registry of named
// types and global elements (see <ostrel/binding/type_info.h>), for the
// umbrella source.
std::string TypeInfoDefinitions(const BindingPlan& plan);

}  // namespace ostrel::xsd
