# SPDX-License-Identifier: MIT
# Test sources of the DOM service's node layer (relative to tests/xmldom).
list(APPEND XMLDOM_CORE_TESTS
  core_append_new_test.cpp
  core_attribute_children_test.cpp
  core_child_lookup_test.cpp
  core_document_files_test.cpp
  core_document_test.cpp
  core_entity_test.cpp
  core_hardening_test.cpp
  core_markup_data_test.cpp
  core_namespace_test.cpp
  core_node_test.cpp
  core_private_interfaces_test.cpp
  core_reload_test.cpp
  core_roundtrip_property_test.cpp
  core_text_value_test.cpp
  core_utf8_cache_test.cpp
  core_tree_moves_test.cpp
  core_tree_test.cpp
  core_xml_declaration_test.cpp
)
