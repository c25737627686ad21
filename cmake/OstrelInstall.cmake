# SPDX-License-Identifier: MIT
# Installs every layer that has been built, with its public headers, the CMake
# package OstrelXML (find_package(OstrelXML CONFIG) gives OstrelXML::OstrelXML
# and the layers beneath it) and the pkg-config file ostrel-xml.pc.
#
# Installation components (cmake --install ... --component NAME; the Debian
# packages follow them):
#   runtime      the shared libraries, the licence, the notices and the changelog
#   development  headers, the .so links, the CMake package and ostrel-xml.pc
#   tools        the commands with their data and man pages (examples/, tools/)
include(CMakePackageConfigHelpers)

set(OSTREL_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/OstrelXML)

# The include directories a layer publishes from the source tree or, for
# generated headers, the build tree. Plain paths are wrapped in BUILD_INTERFACE
# on the way, since an installed package must not point into either tree; the
# installed headers are found through install(TARGETS ... INCLUDES DESTINATION).
function(_ostrel_source_include_dirs target out_var)
  get_target_property(entries ${target} INTERFACE_INCLUDE_DIRECTORIES)
  if(NOT entries)
    set(${out_var} "" PARENT_SCOPE)
    return()
  endif()
  set(source_dirs)
  set(rewritten)
  foreach(entry IN LISTS entries)
    set(dir "")
    if(entry MATCHES "^\\$<BUILD_INTERFACE:(.+)>$")
      set(dir ${CMAKE_MATCH_1})
      list(APPEND rewritten "${entry}")
    elseif(entry MATCHES "^\\$<")
      list(APPEND rewritten "${entry}")
    else()
      set(dir ${entry})
      list(APPEND rewritten "$<BUILD_INTERFACE:${entry}>")
    endif()
    cmake_path(IS_PREFIX OstrelXML_SOURCE_DIR "${dir}" NORMALIZE in_source)
    cmake_path(IS_PREFIX OstrelXML_BINARY_DIR "${dir}" NORMALIZE in_build)
    if(dir AND (in_source OR in_build))
      list(APPEND source_dirs ${dir})
    endif()
  endforeach()
  set_property(TARGET ${target} PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${rewritten}")
  set(${out_var} ${source_dirs} PARENT_SCOPE)
endfunction()

function(_ostrel_install_layer target export_name)
  get_target_property(current_export_name ${target} EXPORT_NAME)
  if(NOT current_export_name)
    set_target_properties(${target} PROPERTIES EXPORT_NAME ${export_name})
  endif()
  # The layers find each other in whatever directory they are installed to.
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
  install(TARGETS ${target} EXPORT OstrelXMLTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT development
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  )
  _ostrel_source_include_dirs(${target} header_dirs)
  foreach(dir IN LISTS header_dirs)
    install(DIRECTORY ${dir}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development
      FILES_MATCHING PATTERN "*.h")
  endforeach()
endfunction()

# Bottom up: target, name in the package.
set(_ostrel_layers ostrel_com com ostrel_base base ostrel_xmldom xmldom ostrelxml OstrelXML ostrel_binding Binding)
set(OSTREL_PC_LIBS "")
while(_ostrel_layers)
  list(POP_FRONT _ostrel_layers target export_name)
  if(TARGET ${target})
    _ostrel_install_layer(${target} ${export_name})
    get_target_property(output_name ${target} OUTPUT_NAME)
    # pkg-config lists the libraries top down, so each comes before what it uses.
    string(PREPEND OSTREL_PC_LIBS " -l${output_name}")
  endif()
endwhile()
string(STRIP "${OSTREL_PC_LIBS}" OSTREL_PC_LIBS)

# A library installed into a directory the dynamic loader searches (such as
# /usr/local/lib) is found by programs only once the loader's cache knows it.
# Installing as root into such a directory therefore updates the cache, as
# ldconfig would after any "make install"; staged installs (DESTDIR, CPack)
# leave that to the package, whose dpkg trigger runs ldconfig.
configure_file(${CMAKE_CURRENT_LIST_DIR}/UpdateLoaderCache.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/UpdateLoaderCache.cmake
  @ONLY)
install(SCRIPT ${CMAKE_CURRENT_BINARY_DIR}/UpdateLoaderCache.cmake COMPONENT runtime)

# The licence, the third-party notices and the changelog go with the
# libraries (the Debian packages carry them as copyright and changelog
# instead; see cmake/debian/add-package-docs.cmake).
set(OSTREL_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/ostrel-xml)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/NOTICE ${PROJECT_SOURCE_DIR}/CHANGELOG.md
  DESTINATION ${OSTREL_DOC_DIR} COMPONENT runtime)
# The guides and the examples' sources go with the development files; the
# installed examples build on their own against the installed package, with
# the schema sets of the generator's worked examples beside them.
file(GLOB OSTREL_GUIDES ${PROJECT_SOURCE_DIR}/docs/*.md)
install(FILES ${OSTREL_GUIDES} DESTINATION ${OSTREL_DOC_DIR} COMPONENT development)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${OSTREL_DOC_DIR}/examples COMPONENT development
  PATTERN build-against-package.sh EXCLUDE)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/OstrelManPages.cmake DESTINATION ${OSTREL_DOC_DIR}/examples/cmake
  COMPONENT development)
foreach(set IN ITEMS kml-2.2 saml-2.0 pain.001.001.09)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/tests/generator/data/${set}
    DESTINATION ${OSTREL_DOC_DIR}/examples/generator/schemas COMPONENT development)
endforeach()

install(EXPORT OstrelXMLTargets NAMESPACE OstrelXML:: DESTINATION ${OSTREL_PACKAGE_DIR} COMPONENT development)
# ostrel_xsd_generate() comes with the development files, the generator with
# the tools (tools/ostrel-xsd); the package finds the generator in its own
# prefix's bin/ when it is there (OstrelXMLConfig.cmake.in), so that nothing
# of the tools lies in lib/.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/OstrelXsdGenerate.cmake DESTINATION ${OSTREL_PACKAGE_DIR}
  COMPONENT development)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/OstrelXMLConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/OstrelXMLConfig.cmake
  INSTALL_DESTINATION ${OSTREL_PACKAGE_DIR}
)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/OstrelXMLConfigVersion.cmake
  COMPATIBILITY ${OSTREL_PACKAGE_COMPATIBILITY}
)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/OstrelXMLConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/OstrelXMLConfigVersion.cmake
  DESTINATION ${OSTREL_PACKAGE_DIR} COMPONENT development
)

# ostrel-xml.pc names the prefix it is installed into, which is known only
# when installing (cmake --install --prefix, CPack): the file is made then,
# from one configured at configure time with everything else filled in.
set(OSTREL_PC_PREFIX "@OSTREL_PC_PREFIX@")
configure_file(${CMAKE_CURRENT_LIST_DIR}/ostrel-xml.pc.in ${CMAKE_CURRENT_BINARY_DIR}/ostrel-xml.pc.in @ONLY)
install(CODE "
  set(OSTREL_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
  configure_file(\"${CMAKE_CURRENT_BINARY_DIR}/ostrel-xml.pc.in\" \"${CMAKE_CURRENT_BINARY_DIR}/ostrel-xml.pc\" @ONLY)
  " COMPONENT development)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/ostrel-xml.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
  COMPONENT development)
