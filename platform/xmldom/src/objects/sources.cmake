# SPDX-License-Identifier: MIT
# Sources of the DOM service's objects/ folder, the COM objects callers hold: node proxies, the document, lists, maps, parse errors (relative to platform/xmldom).
list(APPEND XMLDOM_OBJECTS_SOURCES
  src/objects/attribute_map.cpp
  src/objects/child_lookup_service.cpp
  src/objects/declaration_attribute.cpp
  src/objects/declaration_map.cpp
  src/objects/document.cpp
  src/objects/element_attributes.cpp
  src/objects/element_ops.cpp
  src/objects/node_factory.cpp
  src/objects/node_list.cpp
  src/objects/node_navigation.cpp
  src/objects/node_query.cpp
  src/objects/node_tree.cpp
  src/objects/node_values.cpp
  src/objects/parse_error_object.cpp
  src/objects/proxy.cpp
  src/objects/shown_children.cpp
  src/objects/string_conversion.cpp
  src/objects/tree_moves_service.cpp
  src/objects/utf8_cache.cpp
  src/objects/utf8_markup_service.cpp
)
