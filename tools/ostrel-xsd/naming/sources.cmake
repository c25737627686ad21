# SPDX-License-Identifier: MIT
# Sources of the generator's naming/ folder (relative to tools/ostrel-xsd):
# every C++ name of a binding, free of collisions.
list(APPEND OSTREL_XSD_NAMING_SOURCES
  naming/accessor_forms.cpp
  naming/identifiers.cpp
  naming/name_scope.cpp
  naming/naming_pass.cpp
)
