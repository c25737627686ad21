# SPDX-License-Identifier: MIT
# CNode and its child operations (paths relative to src/).
list(APPEND OSTREL_XML_NODE_SOURCES
  ostrel/xml/node/child_creation.cpp
  ostrel/xml/node/child_lookup.cpp
  ostrel/xml/node/child_positional.cpp
  ostrel/xml/node/child_query.cpp
  ostrel/xml/node/content_move.cpp
  ostrel/xml/node/name_matching.cpp
  ostrel/xml/node/name_test.cpp
  ostrel/xml/node/namespace_prefixes.cpp
  ostrel/xml/node/node_lifetime.cpp
  ostrel/xml/node/node_values.cpp
  ostrel/xml/node/transform.cpp
  ostrel/xml/node/typed_node.cpp
)
