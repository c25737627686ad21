// SPDX-License-Identifier: MIT
// The files of a binding, made in memory and written all at once.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "plan/binding_plan.h"

namespace ostrel::xsd {

// File name (in the output directory) -> content.
using GeneratedFiles = std::map<std::string, std::string>;

struct EmitOptions {
  std::string version;                                 // of ostrel-xsd, for the file headers
  std::string sources;                                 // the schema files named, for the file headers
  std::map<std::string, std::string> schemaLocations;  // namespace URI -> location documents name
};

// Every header and the source of `plan`: per namespace its types header
// (namespace constant, member templates, simple types), per complex type a
// header (types that refer to each other in a cycle share one), per document
// class a header, and the umbrella header and source named after the plan.
GeneratedFiles EmitBinding(const BindingPlan& plan, const EmitOptions& options);

// The round-trip program for `plan` (see RoundTripProgram in docs/generator.md).
std::string EmitRoundTripProgram(const BindingPlan& plan, const EmitOptions& options);

// File name -> what it holds, naming the schema component it is for where
// there is one ("the class of the complex type 'order' (orders.xsd:12)"),
// for the messages of WriteFiles.
using FileRoles = std::map<std::string, std::string>;
FileRoles RolesOfFiles(const BindingPlan& plan);

// Writes the files into `directory` (made when missing): each into a
// temporary file first, then renamed into place, so that a failure leaves
// nothing half-written. Files whose content is unchanged keep their time
// stamps, except those in `alwaysWritten`. A file that cannot be written
// raises GeneratorError naming it, its role and why; nothing is written over
// what is not a regular file (a directory, a named pipe, a device).
void WriteFiles(const std::string& directory, const GeneratedFiles& files,
                const std::vector<std::string>& alwaysWritten, const FileRoles& roles);

}  // namespace ostrel::xsd
