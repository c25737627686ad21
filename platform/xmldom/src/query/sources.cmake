# Sources of the DOM service's XPath, validation and XSLT layer (relative to platform/xmldom).
list(APPEND XMLDOM_QUERY_SOURCES
  src/query/child_match.cpp
  src/query/dtd_validation.cpp
  src/query/fast_path.cpp
  src/query/file_stamp.cpp
  src/query/local_entity_loader.cpp
  src/query/location_resolver.cpp
  src/query/namespace_scope.cpp
  src/query/ncname.cpp
  src/query/positional_cursors.cpp
  src/query/schema_cache.cpp
  src/query/schema_compiler.cpp
  src/query/schema_hints.cpp
  src/query/selection.cpp
  src/query/selection_namespaces.cpp
  src/query/simple_query.cpp
  src/query/transform.cpp
  src/query/transform_output.cpp
  src/query/transform_source.cpp
  src/query/validation.cpp
  src/query/validation_report.cpp
  src/query/xml_declaration.cpp
  src/query/xpath_engine.cpp
  src/query/xslt_guards.cpp
)
