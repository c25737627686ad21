# SPDX-License-Identifier: MIT
# ostrel_xsd_generate(TARGET target SCHEMAS schema.xsd...
#                     [NAME name] [OUTPUT_DIR dir]
#                     [NAMESPACE_MAP uri=cpp::ns...] [SCHEMA_LOCATIONS uri=location...]
#                     [CATALOG catalog.xml...] [ROUNDTRIP_PROGRAM file.cpp])
#
# Generates the binding of a schema set with ostrel-xsd at build time and adds
# it to `target`: its source, its output directory as a public include
# directory, and OstrelXML::Binding as a public link library. The binding is
# generated again when any schema document of the set (includes and imports
# too) or ostrel-xsd itself changes.
#
#   NAME               the umbrella header and source: <dir>/<name>.h, .cpp
#                      (default: the first schema's file name as an identifier,
#                      with _xsd: time.xsd gives time_xsd.h)
#   OUTPUT_DIR         where the binding goes (default: <binary dir>/<name>_binding)
#   NAMESPACE_MAP      XML namespace URI -> C++ namespace, as --namespace-map
#   SCHEMA_LOCATIONS   the schema location documents name, as --schema-location
#   CATALOG            XML catalogs for resolving schema locations, as --catalog
#   ROUNDTRIP_PROGRAM  also write the round-trip program to this file
#   OUTPUT_VARIABLE    set to the umbrella header's path in the caller's scope
function(ostrel_xsd_generate)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "" "TARGET;NAME;OUTPUT_DIR;ROUNDTRIP_PROGRAM;OUTPUT_VARIABLE"
                        "SCHEMAS;NAMESPACE_MAP;SCHEMA_LOCATIONS;CATALOG")
  if(NOT ARG_TARGET OR NOT ARG_SCHEMAS)
    message(FATAL_ERROR "ostrel_xsd_generate: TARGET and SCHEMAS are required")
  endif()
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "ostrel_xsd_generate: unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()

  if(TARGET ostrel-xsd)
    set(tool $<TARGET_FILE:ostrel-xsd>)
    set(tool_dependency ostrel-xsd)
  elseif(TARGET OstrelXML::ostrel-xsd)
    set(tool $<TARGET_FILE:OstrelXML::ostrel-xsd>)
    set(tool_dependency OstrelXML::ostrel-xsd)
  else()
    find_program(OSTREL_XSD_EXECUTABLE ostrel-xsd)
    if(NOT OSTREL_XSD_EXECUTABLE)
      message(FATAL_ERROR "ostrel_xsd_generate: the generator ostrel-xsd is not installed: it comes with the "
                          "Debian package ostrel-xml-tools (the installation component 'tools' of ostrel-xml); "
                          "install it, or put ostrel-xsd on the PATH")
    endif()
    set(tool ${OSTREL_XSD_EXECUTABLE})
    set(tool_dependency ${OSTREL_XSD_EXECUTABLE})
  endif()

  set(schemas)
  foreach(schema IN LISTS ARG_SCHEMAS)
    get_filename_component(schema ${schema} ABSOLUTE)
    if(NOT EXISTS ${schema} OR IS_DIRECTORY ${schema})
      message(FATAL_ERROR "ostrel_xsd_generate(TARGET ${ARG_TARGET}): the schema ${schema} does not exist")
    endif()
    list(APPEND schemas ${schema})
  endforeach()
  if(NOT ARG_NAME)
    # As ostrel-xsd names files itself: ending in _xsd, so that no system
    # header is shadowed, and at most 100 characters.
    list(GET schemas 0 first)
    get_filename_component(stem ${first} NAME_WLE)
    string(MAKE_C_IDENTIFIER ${stem} ARG_NAME)
    string(TOLOWER ${ARG_NAME} ARG_NAME)
    string(REGEX REPLACE "^_+" "" ARG_NAME "${ARG_NAME}")
    string(LENGTH "${ARG_NAME}" length)
    if(length GREATER 96)
      string(MD5 hash "${ARG_NAME}")
      string(SUBSTRING "${ARG_NAME}" 0 79 ARG_NAME)
      string(SUBSTRING "${hash}" 0 16 hash)
      string(APPEND ARG_NAME _${hash})
    endif()
    string(APPEND ARG_NAME _xsd)
  endif()
  if(NOT ARG_OUTPUT_DIR)
    set(ARG_OUTPUT_DIR ${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}_binding)
  endif()
  get_filename_component(ARG_OUTPUT_DIR ${ARG_OUTPUT_DIR} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_BINARY_DIR})

  set(arguments --output-dir ${ARG_OUTPUT_DIR} --name ${ARG_NAME})
  foreach(mapping IN LISTS ARG_NAMESPACE_MAP)
    list(APPEND arguments --namespace-map ${mapping})
  endforeach()
  foreach(location IN LISTS ARG_SCHEMA_LOCATIONS)
    list(APPEND arguments --schema-location ${location})
  endforeach()
  set(catalogs)
  foreach(catalog IN LISTS ARG_CATALOG)
    get_filename_component(catalog ${catalog} ABSOLUTE)
    list(APPEND arguments --catalog ${catalog})
    list(APPEND catalogs ${catalog})
  endforeach()
  set(outputs ${ARG_OUTPUT_DIR}/${ARG_NAME}.h ${ARG_OUTPUT_DIR}/${ARG_NAME}.cpp)
  if(ARG_ROUNDTRIP_PROGRAM)
    get_filename_component(ARG_ROUNDTRIP_PROGRAM ${ARG_ROUNDTRIP_PROGRAM} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_BINARY_DIR})
    list(APPEND arguments --roundtrip-program ${ARG_ROUNDTRIP_PROGRAM})
    list(APPEND outputs ${ARG_ROUNDTRIP_PROGRAM})
  endif()
  set(depfile ${ARG_OUTPUT_DIR}/${ARG_NAME}.d)
  list(APPEND arguments --depfile ${depfile})

  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${tool} ${arguments} ${schemas}
    DEPENDS ${schemas} ${catalogs} ${tool_dependency}
    DEPFILE ${depfile}
    COMMENT "ostrel-xsd: generating the binding ${ARG_NAME}"
    VERBATIM
  )
  target_sources(${ARG_TARGET} PRIVATE ${ARG_OUTPUT_DIR}/${ARG_NAME}.cpp)
  # GCC's -Wsequence-point (in -Wall) costs time growing with the cube of the
  # depth of a class hierarchy, however simple the code: a long chain of
  # extensions would take minutes. Generated code has no question for it.
  set_property(SOURCE ${ARG_OUTPUT_DIR}/${ARG_NAME}.cpp APPEND PROPERTY COMPILE_OPTIONS
               $<$<CXX_COMPILER_ID:GNU>:-Wno-sequence-point>)
  target_include_directories(${ARG_TARGET} PUBLIC $<BUILD_INTERFACE:${ARG_OUTPUT_DIR}>)
  if(TARGET ostrel_binding)
    target_link_libraries(${ARG_TARGET} PUBLIC ostrel_binding)
  else()
    target_link_libraries(${ARG_TARGET} PUBLIC OstrelXML::Binding)
  endif()
  if(ARG_OUTPUT_VARIABLE)
    set(${ARG_OUTPUT_VARIABLE} ${ARG_OUTPUT_DIR}/${ARG_NAME}.h PARENT_SCOPE)
  endif()
endfunction()
