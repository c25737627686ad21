# SPDX-License-Identifier: MIT
# Sources of the generator's loading/ folder (relative to tools/ostrel-xsd):
# reading the schema documents of a set and the schemas a binding carries.
list(APPEND OSTREL_XSD_LOADING_SOURCES
  loading/embedded_schemas.cpp
  loading/schema_document.cpp
  loading/schema_set.cpp
)
