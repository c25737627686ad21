# SPDX-License-Identifier: MIT
# The DOM service's public XML Schema extension, tested through the shared
# library as bindings and tools use it; the differential test also runs
# libxml2's own validator, the reference it is held to.
add_executable(xmldom_schema_extension_tests
  ${CMAKE_CURRENT_LIST_DIR}/schema_extension_schema_collection_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/schema_extension_value_check_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/schema_extension_schema_set_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/schema_extension_validator_differential_test.cpp
)
target_compile_definitions(xmldom_schema_extension_tests PRIVATE
  SCHEMA_EXTENSION_DATA_DIR="${CMAKE_CURRENT_LIST_DIR}/schema_extension_data"
)
target_include_directories(xmldom_schema_extension_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
target_link_libraries(xmldom_schema_extension_tests PRIVATE ostrel_xmldom PkgConfig::LIBXML2 GTest::gtest_main)
ostrel_target_defaults(xmldom_schema_extension_tests)
gtest_discover_tests(xmldom_schema_extension_tests TEST_PREFIX "schema_extension." DISCOVERY_TIMEOUT 60)
