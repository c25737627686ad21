# SPDX-License-Identifier: MIT
# CAnyTypeNode (paths relative to src/).
list(APPEND OSTREL_XML_ANYTYPE_SOURCES
  internal/xml/anytype/any_type_node.cpp
)
