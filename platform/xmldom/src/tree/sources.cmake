# SPDX-License-Identifier: MIT
# Sources of the DOM service's tree/ folder, the libxml2 tree under the DOM's rules: lifetime, adoption, copying, links, text, names, namespaces (relative to platform/xmldom).
list(APPEND XMLDOM_TREE_SOURCES
  src/tree/adoption.cpp
  src/tree/construction_rules.cpp
  src/tree/content_move.cpp
  src/tree/entities.cpp
  src/tree/free_check.cpp
  src/tree/lifetime.cpp
  src/tree/namespaces.cpp
  src/tree/node_copy.cpp
  src/tree/node_names.cpp
  src/tree/node_text.cpp
  src/tree/tree_link.cpp
  src/tree/xml_declaration.cpp
)
