# SPDX-License-Identifier: MIT
# The fuzz checks, shared by the fuzz targets (fuzz/) and the replay of their
# corpora and regressions in the hardening suite (tests/hardening/). Included
# from both; the library is defined once.
if(TARGET ostrel_fuzz_checks)
  return()
endif()

set(_ostrel_fuzz_dir ${CMAKE_CURRENT_LIST_DIR}/..)
get_filename_component(_ostrel_root ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
add_library(ostrel_fuzz_checks STATIC
  ${CMAKE_CURRENT_LIST_DIR}/dom_read.cpp
  ${CMAKE_CURRENT_LIST_DIR}/invariants.cpp
  ${CMAKE_CURRENT_LIST_DIR}/load_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/operations.cpp
  ${CMAKE_CURRENT_LIST_DIR}/operations_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/registry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/round_trip_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/select_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/validate_check.cpp
)
# Sources include "fuzz/checks/...", from the project root.
target_include_directories(ostrel_fuzz_checks PUBLIC ${_ostrel_root} ${_ostrel_root}/tests/support)
# libxml2 directly too: the round-trip check asks it whether a text parses
# when given whole (round_trip_check.cpp).
if(NOT TARGET PkgConfig::LIBXML2)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(LIBXML2 REQUIRED IMPORTED_TARGET libxml-2.0)
endif()
target_link_libraries(ostrel_fuzz_checks PUBLIC OstrelXML::OstrelXML PRIVATE PkgConfig::LIBXML2)
target_compile_definitions(ostrel_fuzz_checks PRIVATE OSTREL_FUZZ_DATA="${_ostrel_fuzz_dir}/data")
ostrel_target_defaults(ostrel_fuzz_checks)
