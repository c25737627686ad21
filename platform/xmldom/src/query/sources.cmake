# Sources of the DOM service's XPath, validation and XSLT layer (relative to platform/xmldom).
list(APPEND XMLDOM_QUERY_SOURCES
  src/query/error_capture.cpp
  src/query/fast_path.cpp
  src/query/namespace_scope.cpp
  src/query/ncname.cpp
  src/query/selection.cpp
  src/query/selection_namespaces.cpp
  src/query/simple_query.cpp
  src/query/xml_declaration.cpp
  src/query/xpath_engine.cpp
)
