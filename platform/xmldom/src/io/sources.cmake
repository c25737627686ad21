# SPDX-License-Identifier: MIT
# Sources of the DOM service's io/ folder, parsing and serialisation (relative to platform/xmldom).
list(APPEND XMLDOM_IO_SOURCES
  src/io/atomic_file_replacement.cpp
  src/io/declaration_pseudo_attributes.cpp
  src/io/declaration_source.cpp
  src/io/document_parser.cpp
  src/io/document_saver.cpp
  src/io/encodability_check.cpp
  src/io/encoding_readback.cpp
  src/io/entity_amplification.cpp
  src/io/file_input.cpp
  src/io/file_output.cpp
  src/io/indentation.cpp
  src/io/inherited_namespaces.cpp
  src/io/internal_subset_writer.cpp
  src/io/location_path.cpp
  src/io/node_serializer.cpp
  src/io/node_writer.cpp
  src/io/parameter_entity_references.cpp
  src/io/parse_failure.cpp
  src/io/reload_limits.cpp
  src/io/save_encoding.cpp
  src/io/save_settings.cpp
  src/io/text_node_limit.cpp
  src/io/whitespace_text_filter.cpp
)
