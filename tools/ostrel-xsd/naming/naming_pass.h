// SPDX-License-Identifier: MIT
// The naming pass: every C++ name of a binding, in one pass that cannot
// collide, deterministic for one input.
#pragma once

#include <map>
#include <string>

#include "plan/binding_plan.h"

namespace ostrel::xsd {

struct NamingOptions {
  std::string name;                                 // the umbrella header and source
  std::map<std::string, std::string> namespaceMap;  // XML namespace URI -> C++ namespace ("a::b")
};

// Names the namespaces, classes, codecs, documents, members, groups,
// enumerators and files of `plan`. Names keep close to the schema's (a type
// wptType is the class wptType, its member lat gives GetLat); where two
// would collide (names that differ only in case count as colliding, and so
// do C++ keywords, standard macros and the names of the library's base
// classes) the later one in schema order gets a suffix.
void NameBinding(BindingPlan& plan, const NamingOptions& options);

}  // namespace ostrel::xsd
