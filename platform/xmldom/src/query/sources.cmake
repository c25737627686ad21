# SPDX-License-Identifier: MIT
# Sources of the DOM service's query/ folder, XPath selection: the fast path and the engine (relative to platform/xmldom).
list(APPEND XMLDOM_QUERY_SOURCES
  src/query/child_match.cpp
  src/query/fast_path.cpp
  src/query/ncname.cpp
  src/query/positional_cursors.cpp
  src/query/prefix_resolution.cpp
  src/query/selection.cpp
  src/query/selection_namespaces.cpp
  src/query/xpath_engine.cpp
)
