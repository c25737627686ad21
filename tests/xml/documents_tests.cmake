# SPDX-License-Identifier: MIT
# Tests of CDoc's instance side, CAnyTypeNode, CNode::Transform and the
# end-to-end binding tests (paths relative to tests/xml).
list(APPEND OSTREL_XML_DOCUMENT_TESTS
  anytype_node_test.cpp
  doc_finalization_test.cpp
  doc_loading_test.cpp
  doc_saving_test.cpp
  doc_settings_test.cpp
  doc_validity_test.cpp
  end_to_end_catalog_test.cpp
  end_to_end_order_test.cpp
  transform_test.cpp
)
