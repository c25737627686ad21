# SPDX-License-Identifier: MIT
# Record streams and record writers, tested through the shared library as
# the binding layer uses them.
add_executable(xmldom_streaming_tests
  ${CMAKE_CURRENT_LIST_DIR}/streaming_record_stream_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/streaming_record_writer_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/streaming_validation_test.cpp
)
find_package(Threads REQUIRED)
target_include_directories(xmldom_streaming_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
target_link_libraries(xmldom_streaming_tests PRIVATE ostrel_xmldom GTest::gtest_main Threads::Threads)
ostrel_target_defaults(xmldom_streaming_tests)
gtest_discover_tests(xmldom_streaming_tests TEST_PREFIX "streaming." DISCOVERY_TIMEOUT 60)
