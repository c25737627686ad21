# SPDX-License-Identifier: MIT
# CNode and its child operations (paths relative to src/).
list(APPEND OSTREL_XML_NODE_SOURCES
  internal/xml/node/child_access.cpp
  internal/xml/node/child_creation.cpp
  internal/xml/node/child_positional.cpp
  internal/xml/node/child_query.cpp
  internal/xml/node/content_move.cpp
  internal/xml/node/content_order.cpp
  internal/xml/node/name_matching.cpp
  internal/xml/node/name_test.cpp
  internal/xml/node/namespace_prefixes.cpp
  internal/xml/node/node_lifetime.cpp
  internal/xml/node/node_values.cpp
  internal/xml/node/transform.cpp
  internal/xml/node/typed_interface.cpp
)
