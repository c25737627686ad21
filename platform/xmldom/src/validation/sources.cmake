# SPDX-License-Identifier: MIT
# Sources of the DOM service's validation/ folder, XML Schema and DTD validation (relative to platform/xmldom).
list(APPEND XMLDOM_VALIDATION_SOURCES
  src/validation/dtd_validation.cpp
  src/validation/schema_cache.cpp
  src/validation/schema_collection.cpp
  src/validation/schema_compiler.cpp
  src/validation/schema_hints.cpp
  src/validation/validation.cpp
  src/validation/validation_report.cpp
  src/validation/wildcard_namespaces.cpp
)
