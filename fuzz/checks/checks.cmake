# SPDX-License-Identifier: MIT
# The fuzz checks, shared by the fuzz targets (fuzz/) and the replay of their
# corpora and regressions in the hardening suite (tests/hardening/). Included
# from both; the libraries are defined once:
#   ostrel_fuzz_checks   the checks of the DOM service and the library, and
#                        the invariants other tests use too
#   ostrel_fuzz_targets  every check by name (checks.h): those above, the
#                        generated SAML 2.0 binding and ostrel-xsd itself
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

# The SAML 2.0 binding and its round-trip program, as the generator's tests
# make them (tests/generator/CMakeLists.txt), in a directory of their own.
set(_ostrel_saml ${_ostrel_root}/tests/generator/data/saml-2.0)
set(_ostrel_saml_out ${CMAKE_BINARY_DIR}/fuzz-saml)
add_library(ostrel_fuzz_saml_binding STATIC)
ostrel_xsd_generate(TARGET ostrel_fuzz_saml_binding
  SCHEMAS ${_ostrel_saml}/saml.xsd
  NAME saml
  OUTPUT_DIR ${_ostrel_saml_out}
  CATALOG ${_ostrel_saml}/catalog.xml
  ROUNDTRIP_PROGRAM ${_ostrel_saml_out}/roundtrip.cpp
)
ostrel_target_defaults(ostrel_fuzz_saml_binding)
# The compiler options a user's program gets, for the generator check's
# syntax checks.
set(_ostrel_binding_flags ${CMAKE_BINARY_DIR}/fuzz-binding-program.rsp)
ostrel_binding_program_flags(${_ostrel_binding_flags} -fsyntax-only)

add_library(ostrel_fuzz_targets STATIC
  ${CMAKE_CURRENT_LIST_DIR}/binding_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/generator_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/registry.cpp
  ${_ostrel_saml_out}/roundtrip.cpp
)
# The round-trip program's main becomes a function the binding check calls;
# optimised lightly, as the generator's tests build it.
set_source_files_properties(${_ostrel_saml_out}/roundtrip.cpp PROPERTIES
  COMPILE_DEFINITIONS main=ostrel_fuzz_saml_round_trip COMPILE_OPTIONS -O1)
add_dependencies(ostrel_fuzz_targets ostrel_fuzz_saml_binding)
target_link_libraries(ostrel_fuzz_targets PUBLIC ostrel_fuzz_checks PRIVATE ostrel_fuzz_saml_binding ostrel_xsd_core)
# What the checks find in this build tree, in a header.
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/fuzz-config/fuzz_targets_config.h CONTENT
"// Written by fuzz/checks/checks.cmake for this build tree.
#pragma once
#define OSTREL_FUZZ_ROUND_TRIP_MAIN ostrel_fuzz_saml_round_trip
#define OSTREL_FUZZ_CXX \"${CMAKE_CXX_COMPILER}\"
#define OSTREL_FUZZ_BINDING_FLAGS \"${_ostrel_binding_flags}\"
")
target_include_directories(ostrel_fuzz_targets PRIVATE ${CMAKE_BINARY_DIR}/fuzz-config)
ostrel_target_defaults(ostrel_fuzz_targets)
