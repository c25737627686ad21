# SPDX-License-Identifier: MIT
# Test sources of the DOM service's parsing and serialisation layer (relative to tests/xmldom).
list(APPEND XMLDOM_IO_TESTS
  io_declaration_test.cpp
  io_hardening_test.cpp
  io_indentation_test.cpp
  io_internal_subset_test.cpp
  io_limits_test.cpp
  io_parse_test.cpp
  io_save_test.cpp
  io_serialize_test.cpp
)
