# SPDX-License-Identifier: MIT
# Test sources of the DOM service's XPath, validation and XSLT layer (relative to tests/xmldom).
list(APPEND XMLDOM_QUERY_TESTS
  query_cursor_test.cpp
  query_fastpath_test.cpp
  query_selection_namespaces_test.cpp
  query_selection_test.cpp
  query_transform_test.cpp
  query_validation_test.cpp
)
