# SPDX-License-Identifier: MIT
# Sources of the DOM service's public XML Schema extension (relative to
# platform/xmldom): value checks, value order and schema collections for
# bindings, schema sets for tools.
list(APPEND XMLDOM_SCHEMA_EXTENSION_SOURCES
  src/schema_extension/compiled_facet.cpp
  src/schema_extension/schema_collection_object.cpp
  src/schema_extension/schema_set_check.cpp
  src/schema_extension/value_check.cpp
  src/schema_extension/value_order.cpp
  src/schema_extension/white_space.cpp
)
